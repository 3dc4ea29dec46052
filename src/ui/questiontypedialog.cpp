#include "ui/questiontypedialog.h"
#include "ui_questiontypedialog.h"

#include "core/advancedbatch.h"
#include "core/combinedbatch.h"
#include "core/customdraw.h"
#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"
#include "ui/customrulespage.h"
#include "ui/exerciserows.h"
#include "ui/formfont.h"
#include "ui/messageboxes.h"
#include "ui/typedcharacter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <cmath>

namespace numerelle::ui {

QuestionTypeDialog::QuestionTypeDialog(QuestionList &list, std::function<void()> refresh, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::QuestionTypeDialog>()), m_list(list), m_refresh(std::move(refresh))
{
    ui->setupUi(this);
    ApplyFormFont(*this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    m_countBoxes = AddExerciseRows(*ui->simplePage);
    setSimplePageTabOrder();
    // The other boxes take any character; the batch then refuses what is no number.
    for (const ExerciseType &type : kExerciseTypes)
        if (type.digitsOnly)
            countBox(type.number)->installEventFilter(this);
    for (QLineEdit *box : {ui->questionCountEdit, ui->largestNumberEdit})
        box->installEventFilter(this);

    // The pair box offers only what the batch accepts with the operator count shown.
    const auto limitPairs = [this](int operators) { ui->pairsSpin->setMaximum(MaxPairsFor(operators)); };
    connect(ui->operatorsSpin, qOverload<int>(&QSpinBox::valueChanged), this, limitPairs);
    limitPairs(ui->operatorsSpin->value());

    connect(ui->simpleGenerateButton, &QPushButton::clicked, this, Guarded([this] { generateSimple(); }));
    connect(ui->advancedGenerateButton, &QPushButton::clicked, this, Guarded([this] { generateAdvanced(); }));

    // The teacher's own rules, after the form's two pages.
    m_customPage = new CustomRulesPage(ui->modeTabs);
    m_customPage->setObjectName(QStringLiteral("customPage"));
    ui->modeTabs->addTab(m_customPage, QStringLiteral("自定义"));
    connect(m_customPage->generateButton(), &QPushButton::clicked, this, Guarded([this] { generateCustom(); }));

    // The form opens on the simple page, whatever page the designer left selected.
    ui->modeTabs->setCurrentWidget(ui->simplePage);
}

QuestionTypeDialog::~QuestionTypeDialog() = default;

void QuestionTypeDialog::setSimplePageTabOrder()
{
    // The form's order: the boxes in type order, but with the generate button
    // after type 10 and the two options after type 12.
    QWidget *previous = ui->modeTabs;
    const auto follow = [&previous](QWidget *next) {
        setTabOrder(previous, next);
        previous = next;
    };
    for (const ExerciseType &type : kExerciseTypes) {
        follow(countBox(type.number));
        if (type.number == 10)
            follow(ui->simpleGenerateButton);
        if (type.number == 12) {
            follow(ui->simpleShuffleCheck);
            follow(ui->simpleAvoidDuplicatesCheck);
        }
    }
    follow(ui->atLeastZeroCheck); // the advanced page keeps the form's order from here on
}

SimpleBatchSettings QuestionTypeDialog::simpleSettings() const
{
    SimpleBatchSettings settings;
    for (const ExerciseType &type : kExerciseTypes)
        settings.countTexts[std::size_t(type.number - 1)] = countBox(type.number)->text();
    settings.avoidDuplicates = ui->simpleAvoidDuplicatesCheck->isChecked();
    settings.shuffle = ui->simpleShuffleCheck->isChecked();
    return settings;
}

AdvancedBatchSettings QuestionTypeDialog::advancedSettings() const
{
    AdvancedBatchSettings settings;
    settings.countText = ui->questionCountEdit->text();
    settings.operators = ui->operatorsSpin->value();
    settings.pairs = ui->pairsSpin->value();
    settings.largestText = ui->largestNumberEdit->text();
    settings.atLeastZero = ui->atLeastZeroCheck->isChecked();
    settings.atLeastOne = ui->atLeastOneCheck->isChecked();
    settings.integerOnly = ui->integerOnlyCheck->isChecked();
    settings.avoidDuplicates = ui->advancedAvoidDuplicatesCheck->isChecked();
    settings.shuffle = ui->advancedShuffleCheck->isChecked();
    return settings;
}

void QuestionTypeDialog::runBatch(std::function<BatchOutcome(QuestionList &, RandomSource &, const BatchProgress &)> batch,
                                  std::function<void(const BatchOutcome &)> afterFinish)
{
    struct Result
    {
        QuestionList list;
        RandomSource random;
        BatchOutcome outcome;
    };
    auto result = std::make_shared<Result>();
    m_seed = RandomState(); // the batch draws on from here
    // Only a batch that ends well moves the process-wide state on: a cancelled
    // or failed one leaves the next batch the sheet it would have had.
    result->random.setState(RandomState());
    m_work.start(
        QStringLiteral("正在出题"),
        [](long long done, long long total) {
            return total > 0 ? QStringLiteral("已出 %1 题,共 %2 题").arg(done).arg(total)
                             : QStringLiteral("已出 %1 题").arg(done);
        },
        [result, batch = std::move(batch)](WorkProgress &progress) {
            result->outcome = batch(result->list, result->random, [&progress](long long done, long long total) {
                return progress.report(done, total);
            });
        },
        [this, result, afterFinish = std::move(afterFinish)](LongWork::Outcome outcome, std::exception_ptr error) {
            if (outcome == LongWork::Outcome::Failed)
                ShowErrorBox(MessageOfException(error));
            if (outcome != LongWork::Outcome::Done || result->outcome.cancelled())
                return;
            SeedRandom(result->random.state());
            m_list.swap(result->list);
            if (m_onRecipe)
                m_onRecipe(m_recipe, m_seed);
            finish();
            if (afterFinish)
                afterFinish(result->outcome);
        });
}

void QuestionTypeDialog::generateSimple()
{
    if (m_work.isRunning())
        return;
    m_recipe = SheetRecipe();
    m_recipe.simple = simpleSettings();
    m_recipe.avoidDuplicates = m_recipe.simple.avoidDuplicates;
    m_recipe.shuffle = m_recipe.simple.shuffle;
    runBatch([settings = simpleSettings()](QuestionList &list, RandomSource &random, const BatchProgress &progress) {
        return RunSimpleBatch(list, settings, random, progress);
    }, {});
}

void QuestionTypeDialog::generateAdvanced()
{
    if (m_work.isRunning())
        return;
    const AdvancedBatchSettings settings = advancedSettings();
    CheckAdvancedBatchSettings(settings); // refused settings show no progress dialog
    m_recipe = SheetRecipe();
    m_recipe.mode = SheetRecipe::Mode::Advanced;
    m_recipe.advanced = settings;
    m_recipe.avoidDuplicates = settings.avoidDuplicates;
    m_recipe.shuffle = settings.shuffle;
    auto statistics = std::make_shared<AdvancedBatchStatistics>();
    runBatch([settings, statistics](QuestionList &list, RandomSource &random, const BatchProgress &progress) {
        return RunAdvancedBatch(list, settings, random, progress, statistics.get());
    }, [this, statistics](const BatchOutcome &outcome) {
        if (outcome.shortfall())
            ShowInformationBox(parentWidget(),
                               tr("在 %1 次尝试中只找到 %2 道符合条件的不同题目,要求的是 %3 道。")
                                   .arg(statistics->candidates)
                                   .arg(outcome.produced)
                                   .arg(outcome.wanted));
    });
}

void QuestionTypeDialog::reject()
{
    // The close box during a batch stops it; the list stays as it was.
    m_work.abandon();
    QDialog::reject();
}

CustomBatchSettings QuestionTypeDialog::customSettings() const
{
    CustomBatchSettings settings;
    settings.rules = m_customPage->ruleTexts();
    settings.allowRepeats = !m_customPage->avoidDuplicates();
    settings.shuffle = m_customPage->shuffle();
    return settings;
}

void QuestionTypeDialog::generateCustom()
{
    if (m_work.isRunning())
        return;
    const CustomBatchSettings custom = customSettings();
    const bool withSimple = m_customPage->withSimple();
    const SimpleBatchSettings simple = simpleSettings();
    // One repeat setting for the whole sheet: the custom page's.
    m_recipe = SheetRecipe();
    m_recipe.mode = SheetRecipe::Mode::Custom;
    if (withSimple)
        m_recipe.simple = simple;
    m_recipe.customRules = custom.rules;
    m_recipe.avoidDuplicates = !custom.allowRepeats;
    m_recipe.shuffle = custom.shuffle;
    runBatch([custom, withSimple, simple](QuestionList &list, RandomSource &random, const BatchProgress &progress) {
        return withSimple ? RunCombinedBatch(list, simple, custom, random, progress)
                          : RunCustomBatch(list, custom, random, progress);
    }, [](const BatchOutcome &) {});
}

void QuestionTypeDialog::finish()
{
    if (m_refresh)
        m_refresh();
    accept();
}

QLineEdit *QuestionTypeDialog::countBox(int type) const
{
    return m_countBoxes.at(std::size_t(type - 1));
}

void QuestionTypeDialog::filterDigit(QChar &key)
{
    if (key != QChar(0x08) && !(key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        key = QChar(0);
}

bool QuestionTypeDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::KeyPress)
        return filterKeyPress(event);
    if (box && event->type() == QEvent::InputMethod)
        return filterInputMethod(box, event);
    return QDialog::eventFilter(watched, event);
}

bool QuestionTypeDialog::filterKeyPress(QEvent *event)
{
    const QString typed = TypedText(*static_cast<QKeyEvent *>(event));
    for (QChar c : typed) {
        filterDigit(c);
        if (c.isNull())
            return true; // the keystroke has no effect
    }
    return false;
}

bool QuestionTypeDialog::filterInputMethod(QLineEdit *box, QEvent *event)
{
    // Text committed by an input method is typed text too.
    auto *im = static_cast<QInputMethodEvent *>(event);
    QString kept;
    for (QChar c : im->commitString()) {
        filterDigit(c);
        if (!c.isNull())
            kept += c;
    }
    if (kept == im->commitString())
        return false;
    QInputMethodEvent filtered(im->preeditString(), im->attributes());
    filtered.setCommitString(kept, im->replacementStart(), im->replacementLength());
    QCoreApplication::sendEvent(box, &filtered);
    return true;
}

} // namespace numerelle::ui
