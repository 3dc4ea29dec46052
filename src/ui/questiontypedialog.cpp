#include "ui/questiontypedialog.h"
#include "ui_questiontypedialog.h"

#include "core/advancedbatch.h"
#include "core/combinedbatch.h"
#include "core/customdraw.h"
#include "core/questionlist.h"
#include "core/simplebatch.h"
#include "core/customrule.h"
#include "presets/presetstore.h"
#include "ui/customrulespage.h"
#include "ui/exerciserows.h"
#include "ui/formfont.h"
#include "ui/messageboxes.h"
#include "ui/presetbar.h"
#include "ui/typedcharacter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QSpinBox>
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

void QuestionTypeDialog::runBatch(std::function<BatchOutcome(QuestionList &, const BatchProgress &)> batch,
                                  std::function<void(const BatchOutcome &)> afterFinish)
{
    struct Result
    {
        QuestionList list;
        BatchOutcome outcome;
    };
    auto result = std::make_shared<Result>();
    m_work.start(
        QStringLiteral("正在出题"),
        [](long long done, long long total) {
            return total > 0 ? QStringLiteral("已出 %1 题,共 %2 题").arg(done).arg(total)
                             : QStringLiteral("已出 %1 题").arg(done);
        },
        [result, batch = std::move(batch)](WorkProgress &progress) {
            result->outcome = batch(result->list, [&progress](long long done, long long total) {
                return progress.report(done, total);
            });
        },
        [this, result, afterFinish = std::move(afterFinish)](LongWork::Outcome outcome, std::exception_ptr error) {
            if (outcome == LongWork::Outcome::Failed)
                ShowErrorBox(MessageOfException(error));
            if (outcome != LongWork::Outcome::Done || result->outcome.cancelled())
                return;
            m_list.swap(result->list);
            finish();
            if (afterFinish)
                afterFinish(result->outcome);
        });
}

void QuestionTypeDialog::generateSimple()
{
    if (m_work.isRunning())
        return;
    runBatch([settings = simpleSettings()](QuestionList &list, const BatchProgress &progress) {
        return RunSimpleBatch(list, settings, progress);
    }, {});
}

void QuestionTypeDialog::generateAdvanced()
{
    if (m_work.isRunning())
        return;
    const AdvancedBatchSettings settings = advancedSettings();
    CheckAdvancedBatchSettings(settings); // refused settings show no progress dialog
    auto statistics = std::make_shared<AdvancedBatchStatistics>();
    runBatch([settings, statistics](QuestionList &list, const BatchProgress &progress) {
        return RunAdvancedBatch(list, settings, progress, statistics.get());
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
    runBatch([custom, withSimple, simple](QuestionList &list, const BatchProgress &progress) {
        return withSimple ? RunCombinedBatch(list, simple, custom, progress) : RunCustomBatch(list, custom, progress);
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

void QuestionTypeDialog::usePresets(const presets::PresetStore &store)
{
    if (m_presetBar)
        return;
    m_presetBar = new PresetBar(store, [this] { return currentPreset(); },
                                [this](const presets::Preset &preset) { applyPreset(preset); }, ui->modeTabs);
    m_presetBar->setObjectName(QStringLiteral("presetBar"));
    // Beside the tabs, where the form has nothing.
    ui->modeTabs->setCornerWidget(m_presetBar, Qt::TopRightCorner);
}

void QuestionTypeDialog::setToolbarLayout(const report::WorksheetSettings &layout, int rowSpacing)
{
    m_layout.layout = layout;
    m_layout.rowSpacing = rowSpacing;
}

std::optional<presets::Preset> QuestionTypeDialog::chosenLayout() const
{
    return m_layoutChosen ? std::optional(m_layout) : std::nullopt;
}

presets::Preset QuestionTypeDialog::currentPreset() const
{
    presets::Preset preset;
    QWidget *page = ui->modeTabs->currentWidget();
    preset.page = page == ui->advancedPage ? presets::PresetPage::Advanced
        : page == m_customPage             ? presets::PresetPage::Custom
                                           : presets::PresetPage::Simple;
    preset.simple = simpleSettings();
    preset.advanced = advancedSettings();
    const QStringList rules = m_customPage->ruleTexts();
    for (qsizetype i = 0; i < rules.size(); ++i) {
        try {
            preset.custom.rules << CustomRuleText(ParseCustomRule(rules[i]));
        } catch (const UserError &error) {
            throw UserError(tr("自定义页的第 %1 条规则有误, 方案没有保存: %2").arg(i + 1).arg(error.message()));
        }
    }
    preset.custom.avoidDuplicates = m_customPage->avoidDuplicates();
    preset.custom.shuffle = m_customPage->shuffle();
    preset.custom.withSimple = m_customPage->withSimple();
    preset.layout = m_layout.layout;
    preset.rowSpacing = m_layout.rowSpacing;
    return preset;
}

void QuestionTypeDialog::applyPreset(const presets::Preset &preset)
{
    for (const ExerciseType &type : kExerciseTypes) {
        const QString &count = preset.simple.countTexts[std::size_t(type.number - 1)];
        countBox(type.number)->setText(count.isEmpty() ? QStringLiteral("0") : count);
    }
    ui->simpleAvoidDuplicatesCheck->setChecked(preset.simple.avoidDuplicates);
    ui->simpleShuffleCheck->setChecked(preset.simple.shuffle);

    const AdvancedBatchSettings &advanced = preset.advanced;
    ui->questionCountEdit->setText(advanced.countText);
    ui->operatorsSpin->setValue(advanced.operators); // first: it bounds the pairs
    ui->pairsSpin->setValue(advanced.pairs);
    ui->largestNumberEdit->setText(advanced.largestText);
    ui->atLeastZeroCheck->setChecked(advanced.atLeastZero);
    ui->atLeastOneCheck->setChecked(advanced.atLeastOne);
    ui->integerOnlyCheck->setChecked(advanced.integerOnly);
    ui->advancedAvoidDuplicatesCheck->setChecked(advanced.avoidDuplicates);
    ui->advancedShuffleCheck->setChecked(advanced.shuffle);

    const presets::CustomPresetPart &custom = preset.custom;
    const QStringList problems = m_customPage->setRules(custom.rules, custom.avoidDuplicates, custom.shuffle,
                                                        custom.withSimple);

    m_layout = preset;
    m_layoutChosen = true;
    ui->modeTabs->setCurrentWidget(preset.page == presets::PresetPage::Advanced ? ui->advancedPage
                                   : preset.page == presets::PresetPage::Custom ? static_cast<QWidget *>(m_customPage)
                                                                                : ui->simplePage);
    if (!problems.isEmpty())
        ShowErrorBox(tr("方案里有读不了的自定义规则, 已略去:\n%1").arg(problems.join(QLatin1Char('\n'))));
}

} // namespace numerelle::ui
