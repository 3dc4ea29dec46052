/*
 * Collects the settings of three pages (simple, advanced, custom), checks them and runs the
 * matching batch to produce a list of questions. Each generate method follows one path: refuse
 * while a batch runs, check the boxes, fill m_recipe, then call runBatch, which does the work
 * through m_work and hands over the results only when the batch ended well. Event filters keep the
 * digit boxes to digits and send Enter to the page's own button. The same form state can be
 * captured as a preset and filled in from one, along with a toolbar layout that the dialog merely
 * carries.
 */
#include "ui/questiontypedialog.h"
#include "ui_questiontypedialog.h"

#include "core/advancedbatch.h"
#include "core/combinedbatch.h"
#include "core/customdraw.h"
#include "core/questionlist.h"
#include "core/random.h"
#include "core/simplebatch.h"
#include "core/customrule.h"
#include "presets/presetstore.h"
#include "ui/customrulespage.h"
#include "ui/exerciserows.h"
#include "ui/formfont.h"
#include "ui/messageboxes.h"
#include "ui/presetbar.h"
#include "ui/typedcharacter.h"
#include "core/integertext.h"
#include "core/error.h"
#include "core/expressionbuilder.h"

#include <QCheckBox>
#include <QLabel>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSpinBox>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <cmath>

namespace numerelle::ui {

QuestionTypeDialog::QuestionTypeDialog(QuestionsReady questionsReady, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::QuestionTypeDialog>()), m_questionsReady(std::move(questionsReady))
{
    ui->setupUi(this);
    ApplyFormFont(*this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // The simple and advanced pages place their controls as the form does,
    // so the dialog may grow but not shrink below the form's size.
    setMinimumSize(size());

    // The rows come first: countBox, used by the tab order and the loop below, reads this
    // container.
    m_countBoxes = AddExerciseRows(*ui->simplePage);
    setSimplePageTabOrder();
    // The other boxes take any character; the batch then refuses what is no number.
    for (const ExerciseType &type : kExerciseTypes) {
        if (type.digitsOnly)
            m_digitBoxes << countBox(type.number);
        countBox(type.number)->installEventFilter(this); // Enter, in every box
    }
    // The advanced page's two text boxes get the digit filter and the Enter handling as well.
    for (QLineEdit *box : {ui->questionCountEdit, ui->largestNumberEdit}) {
        m_digitBoxes << box;
        box->installEventFilter(this);
    }

    // The pair box offers only what the batch accepts with the operator count
    // shown, and says so.
    const auto limitPairs = [this](int operators) {
        const int most = MaxPairsFor(operators);
        // Lowering the maximum also lowers a pair count that is now too high, since a spin box
        // keeps its value in range.
        ui->pairsSpin->setMaximum(most);
        // The translation fills %n with the pair limit and leaves %1 for the operator count.
        const QString limit = tr("%1 个运算符时括号最多 %n 对。", nullptr, most).arg(operators);
        ui->pairsSpin->setToolTip(limit);
        ui->operatorsSpin->setToolTip(limit);
    };
    connect(ui->operatorsSpin, qOverload<int>(&QSpinBox::valueChanged), this, limitPairs);
    // The signal comes only with a change, so the starting value is applied by hand.
    limitPairs(ui->operatorsSpin->value());

    // Guarded catches what is thrown before the batch starts; errors of the batch itself arrive at
    // the finish callback in runBatch.
    connect(ui->simpleGenerateButton, &QPushButton::clicked, this, Guarded([this] { generateSimple(); }));
    connect(ui->advancedGenerateButton, &QPushButton::clicked, this, Guarded([this] { generateAdvanced(); }));

    // The teacher's own rules, after the form's two pages.
    m_customPage = new CustomRulesPage(ui->modeTabs);
    m_customPage->setObjectName(QStringLiteral("customPage"));
    ui->modeTabs->addTab(m_customPage, tr("自定义"));
    connect(m_customPage->generateButton(), &QPushButton::clicked, this, Guarded([this] { generateCustom(); }));

    // The form opens on the simple page, whatever page the designer left selected.
    ui->modeTabs->setCurrentWidget(ui->simplePage);
}

// Defined here because deleting the form object needs its complete type, which this file includes.
QuestionTypeDialog::~QuestionTypeDialog() = default;

// Each step links one pair of widgets, so the calls must be made in sequence from the tabs
// onwards. A type inserted in the table joins the chain at its place there.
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

// Takes the texts as they stand, unchecked; checkSimpleBoxes is what judges them. Type numbers
// count from 1, so type 12 goes to index 11.
SimpleBatchSettings QuestionTypeDialog::simpleSettings() const
{
    SimpleBatchSettings settings;
    for (const ExerciseType &type : kExerciseTypes)
        settings.countTexts[std::size_t(type.number - 1)] = countBox(type.number)->text();
    settings.avoidDuplicates = ui->simpleAvoidDuplicatesCheck->isChecked();
    settings.shuffle = ui->simpleShuffleCheck->isChecked();
    return settings;
}

// The two numbers typed as text stay text here, so a bad one can be quoted back to the user in the
// message.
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

// Callers must have filled m_recipe and made sure no batch is running, because m_recipe and m_seed
// are read again when the batch finishes. The batch fills a list of its own, and afterFinish runs
// only after success.
void QuestionTypeDialog::runBatch(std::function<BatchOutcome(QuestionList &, RandomSource &, const BatchProgress &)> batch,
                                  std::function<void(const BatchOutcome &)> afterFinish)
{
    // Shared by the work and the finish callbacks, so it lives until both are gone, even though
    // this method may have returned.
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
        tr("正在出题"),
        [](long long done, long long total) {
            // Without a known total only the count is shown. The casts are there because the
            // plural form takes an int.
            return total > 0 ? tr("已出 %1 题,共 %n 题", nullptr, int(total)).arg(done)
                             : tr("已出 %n 题", nullptr, int(done));
        },
        [result, batch = std::move(batch)](WorkProgress &progress) {
            // The answer of report goes back to the batch, which is how it hears from the progress
            // side while it runs.
            result->outcome = batch(result->list, result->random, [&progress](long long done, long long total) {
                return progress.report(done, total);
            });
        },
        [this, result, afterFinish = std::move(afterFinish)](LongWork::Outcome outcome, std::exception_ptr error) {
            // A failure is told here and then leaves by the next test, with the dialog still open
            // and its form unchanged.
            if (outcome == LongWork::Outcome::Failed)
                ShowErrorBox(MessageOfException(error));
            // Cancelling can show in either place: in how the work ended or in the batch's own
            // outcome.
            if (outcome != LongWork::Outcome::Done || result->outcome.cancelled())
                return;
            // From here the result counts. The recipe and its seed go out before the questions, so
            // a receiver of the questions can already rely on them.
            SeedRandom(result->random.state());
            if (m_onRecipe)
                m_onRecipe(m_recipe, m_seed);
            if (m_questionsReady)
                m_questionsReady(std::move(result->list));
            // Closes the dialog before afterFinish, so a closing message does not appear over a
            // form that is done with.
            accept();
            if (afterFinish)
                afterFinish(result->outcome);
        });
}

void QuestionTypeDialog::generateSimple()
{
    // The running test comes first: a second click must not overwrite the recipe of the batch
    // under way. A failed check has already shown its message.
    if (m_work.isRunning() || !checkSimpleBoxes())
        return;
    m_recipe = SheetRecipe();
    m_recipe.simple = simpleSettings();
    m_recipe.avoidDuplicates = m_recipe.simple.avoidDuplicates;
    m_recipe.shuffle = m_recipe.simple.shuffle;
    // The batch works on its own copy of the settings and never reads the widgets.
    runBatch([settings = simpleSettings()](QuestionList &list, RandomSource &random, const BatchProgress &progress) {
        return RunSimpleBatch(list, settings, random, progress);
    }, {});
}

void QuestionTypeDialog::generateAdvanced()
{
    if (m_work.isRunning())
        return;
    // Read once, so the checks, the recipe and the batch all see the same values.
    const AdvancedBatchSettings settings = advancedSettings();
    if (!checkAdvancedBoxes(settings))
        return;
    // Runs after the box checks, which can name and select the box at fault; what this throws is
    // shown by Guarded instead. The old recipe is still untouched at this point.
    CheckAdvancedBatchSettings(settings); // refused settings show no progress dialog
    m_recipe = SheetRecipe();
    m_recipe.mode = SheetRecipe::Mode::Advanced;
    m_recipe.advanced = settings;
    m_recipe.avoidDuplicates = settings.avoidDuplicates;
    m_recipe.shuffle = settings.shuffle;
    // Written by the batch and read after it, so both closures hold it; the plain pointer passed
    // on stays valid as long as the batch closure does.
    auto statistics = std::make_shared<AdvancedBatchStatistics>();
    runBatch([settings, statistics](QuestionList &list, RandomSource &random, const BatchProgress &progress) {
        return RunAdvancedBatch(list, settings, random, progress, statistics.get());
    }, [this, statistics](const BatchOutcome &outcome) {
        // Said only when fewer questions were found than wanted, and over the parent window, as
        // this dialog has been closed by then.
        if (outcome.shortfall())
            ShowInformationBox(parentWidget(),
                               tr("在 %1 次尝试中只找到 %n 道符合条件的不同题目,要求的是 %2 道。", nullptr,
                                  outcome.produced)
                                   .arg(statistics->candidates)
                                   .arg(outcome.wanted));
    });
}

// Escape ends up here too, not only the close box. The work is abandoned before the dialog goes.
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
    // The page asks whether to avoid duplicates while the batch asks whether to allow repeats,
    // hence the negation; the recipe turns it back.
    settings.allowRepeats = !m_customPage->avoidDuplicates();
    settings.shuffle = m_customPage->shuffle();
    return settings;
}

void QuestionTypeDialog::generateCustom()
{
    if (m_work.isRunning())
        return;
    const CustomBatchSettings custom = customSettings();
    // The simple page's counts are checked only when they take part, so a bad number there does
    // not stop a sheet made of custom rules alone.
    const bool withSimple = m_customPage->withSimple();
    if (withSimple && !checkSimpleBoxes())
        return;
    const SimpleBatchSettings simple = simpleSettings();
    // One repeat setting for the whole sheet: the custom page's.
    m_recipe = SheetRecipe();
    m_recipe.mode = SheetRecipe::Mode::Custom;
    // Left at its defaults otherwise, so the recipe does not claim simple questions that were not
    // on the sheet.
    if (withSimple)
        m_recipe.simple = simple;
    m_recipe.customRules = custom.rules;
    m_recipe.avoidDuplicates = !custom.allowRepeats;
    m_recipe.shuffle = custom.shuffle;
    // Both branches take the repeat and shuffle choices from the custom settings passed in, in
    // line with the recipe.
    runBatch([custom, withSimple, simple](QuestionList &list, RandomSource &random, const BatchProgress &progress) {
        return withSimple ? RunCombinedBatch(list, simple, custom, random, progress)
                          : RunCustomBatch(list, custom, random, progress);
    }, [](const BatchOutcome &) {});
}

// Type numbers start at 1 and the boxes at index 0: type 10 is at index 9.
QLineEdit *QuestionTypeDialog::countBox(int type) const
{
    return m_countBoxes.at(std::size_t(type - 1));
}

// Leaves an accepted character as it is and turns any other into the null character, which callers
// test for. "7" and backspace pass; "-", a letter or a full-width digit does not.
void QuestionTypeDialog::filterDigit(QChar &key)
{
    if (key != QChar(0x08) && !(key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        key = QChar(0);
}

// Returning true swallows the event. Key presses are looked at for every watched box because Enter
// matters in all of them, input method text only for the digit boxes.
bool QuestionTypeDialog::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::KeyPress)
        return filterKeyPress(box, static_cast<QKeyEvent *>(event));
    if (box && event->type() == QEvent::InputMethod && m_digitBoxes.contains(box))
        return filterInputMethod(box, event);
    return QDialog::eventFilter(watched, event);
}

// Any box not on the advanced page is taken to belong to the simple one, which holds for the boxes
// this filter is installed on.
QPushButton *QuestionTypeDialog::generateButtonFor(QLineEdit *box) const
{
    return ui->advancedPage->isAncestorOf(box) ? ui->advancedGenerateButton : ui->simpleGenerateButton;
}

bool QuestionTypeDialog::filterKeyPress(QLineEdit *box, QKeyEvent *event)
{
    // Tested before the digit rule, since it applies to the free-text boxes too. Swallowing the
    // key keeps the dialog from pressing its default button as well.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        generateButtonFor(box)->click(); // the page's own button, whichever is the default
        return true;
    }
    if (!m_digitBoxes.contains(box))
        return false;
    // Has to come before the typed-text check, which would judge the shortcut by its own character
    // and not by the clipboard.
    if (event->matches(QKeySequence::Paste)) {
        // Pasted by key, the text goes through the filter as if typed.
        QString kept;
        for (QChar c : QGuiApplication::clipboard()->text()) {
            filterDigit(c);
            // The second test is needed because the filter lets backspace through, and that must
            // not end up in the text. Pasting "1,200" inserts 1200.
            if (c.isDigit())
                kept += c;
        }
        // Inserting replaces the selection and keeps to the box's length limit, as typing would.
        box->insert(kept);
        return true;
    }
    const QString typed = TypedText(*event);
    // One refused character drops the whole keystroke. A key that yields no text skips the loop
    // and reaches the box as usual.
    for (QChar c : typed) {
        filterDigit(c);
        if (c.isNull())
            return true; // the keystroke has no effect
    }
    return false;
}

// The message comes last because it blocks: by then the box is visible, focused and selected, so
// the user can type the correction as soon as the message is closed.
void QuestionTypeDialog::pointAtBox(QLineEdit *box, const QString &message, const QString &accepted)
{
    // The page of the box first: it may be on another tab.
    for (QWidget *page : {ui->simplePage, ui->advancedPage})
        if (page->isAncestorOf(box))
            ui->modeTabs->setCurrentWidget(page);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    ShowErrorBox(message, accepted);
}

// Returns an empty string when the count is acceptable. The tests build on each other: only a text
// that reads as an integer can be compared. With a limit of 500, "-3" is refused as negative and
// "600" as too large.
QString QuestionTypeDialog::countProblem(const QString &box, const QString &text, long long most) const
{
    const std::optional<int> value = ReadInt32(text);
    if (!value)
        return notAnInteger(box, text);
    if (*value < 0)
        return tr("%1不能是负数，现在是 %2。").arg(box, text.trimmed());
    if (*value > most)
        return tr("%1最多是 %2，现在是 %3。").arg(box).arg(most).arg(text.trimmed());
    return {};
}

// Both values are filled in by one call, so a "%2" typed into the box is shown as typed and not
// taken for a placeholder.
QString QuestionTypeDialog::notAnInteger(const QString &box, const QString &text) const
{
    // In English the conversion's own wording, after the box's name.
    return tr("%1：“%2”不是有效的整数。").arg(box, text);
}

// Makes a label usable inside a sentence by dropping the colons at its end, ASCII and full-width
// alike.
QString QuestionTypeDialog::labelName(const QLabel *label)
{
    QString name = label->text();
    while (name.endsWith(u':') || name.endsWith(u'：'))
        name.chop(1);
    return name;
}

bool QuestionTypeDialog::checkSimpleBoxes()
{
    // In the batch's order, so the box named is the one it would stop at. An
    // empty box counts as 0.
    for (const ExerciseType &type : kExerciseTypes) {
        QLineEdit *box = countBox(type.number);
        if (box->text().isEmpty())
            continue;
        const QString problem =
            countProblem(tr("“%1”的题数").arg(ExerciseTypeName(type)), box->text(), kMaxBatchQuestions);
        if (problem.isEmpty())
            continue;
        // Only the first bad box is reported; a later one shows up at the next attempt. False
        // tells the caller that the user has already been informed.
        pointAtBox(box, problem, tr("请输入 0 到 %1 的整数。").arg(kMaxBatchQuestions));
        return false;
    }
    return true;
}

// The order matters: the count check proves that the text reads as an integer, and the second
// check dereferences that reading without testing it. With a count of 0, any text in the
// largest-number box passes.
bool QuestionTypeDialog::checkAdvancedBoxes(const AdvancedBatchSettings &settings)
{
    // Named apart from its label, which in some languages is only a verb.
    const QString countName = tr("题量");
    if (const QString problem = countProblem(countName, settings.countText, kMaxBatchQuestions); !problem.isEmpty()) {
        pointAtBox(ui->questionCountEdit, problem, tr("请输入 0 到 %1 的整数。").arg(kMaxBatchQuestions));
        return false;
    }
    // The largest number is read only when questions are wanted; the batch
    // itself tells a number out of its range.
    if (*ReadInt32(settings.countText) > 0 && !IsIntegerText(settings.largestText)) {
        pointAtBox(ui->largestNumberEdit, notAnInteger(labelName(ui->largestNumberLabel), settings.largestText),
                   tr("请输入 1 到 %1 的整数。").arg(kMaxLargestOperand));
        return false;
    }
    return true;
}

// Only the committed part is filtered; text still being composed stays visible as it is. A commit
// of "12题" goes on as "12".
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
    // Nothing was dropped, so the original event may continue to the box.
    if (kept == im->commitString())
        return false;
    // A new event replaces the old one and carries over the composition and the range to be
    // replaced, so the box edits the same place.
    QInputMethodEvent filtered(im->preeditString(), im->attributes());
    filtered.setCommitString(kept, im->replacementStart(), im->replacementLength());
    // This passes through the event filter once more. The text is already filtered by then, so it
    // compares equal above and reaches the box without looping.
    QCoreApplication::sendEvent(box, &filtered);
    return true;
}

// Takes effect once: later calls, even with another store, are ignored. The bar keeps its own
// store object and is owned by the tab widget, and its callbacks refer to this dialog.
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

// Only remembers the values for the next saved preset. It does not count as choosing a layout, so
// chosenLayout is unaffected in whether it returns one.
void QuestionTypeDialog::setToolbarLayout(const report::WorksheetSettings &layout, int rowSpacing)
{
    m_layout.layout = layout;
    m_layout.rowSpacing = rowSpacing;
}

// Empty until a preset has been applied, which lets the caller tell a layout picked by the user
// from one merely passed in.
std::optional<presets::Preset> QuestionTypeDialog::chosenLayout() const
{
    return m_layoutChosen ? std::optional(m_layout) : std::nullopt;
}

// Describes the form as it stands, with the simple and advanced texts unchecked. The custom rules
// must be readable; the first bad one throws, and since PresetBar::save captures before anything
// else, nothing has been written then.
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
            // Parsed and written out again, so the preset holds each rule in the one form
            // CustomRuleText gives it.
            preset.custom.rules << CustomRuleText(ParseCustomRule(rules[i]));
        } catch (const UserError &error) {
            // Rules are numbered from 1 for the user, so index 0 is reported as rule 1.
            throw UserError(tr("自定义页的第 %1 条规则有误，方案没有保存：%2").arg(i + 1).arg(error.message()));
        }
    }
    preset.custom.avoidDuplicates = m_customPage->avoidDuplicates();
    preset.custom.shuffle = m_customPage->shuffle();
    preset.custom.withSimple = m_customPage->withSimple();
    // These have no controls in the dialog; they come from setToolbarLayout or the preset applied
    // last.
    preset.layout = m_layout.layout;
    preset.rowSpacing = m_layout.rowSpacing;
    preset.classSet = m_layout.classSet;
    return preset;
}

// Fills all three pages and starts no batch. Setting the operator count updates the pair limit at
// once; the other way round, the pairs could be cut to the limit of the previous count.
void QuestionTypeDialog::applyPreset(const presets::Preset &preset)
{
    for (const ExerciseType &type : kExerciseTypes) {
        const QString &count = preset.simple.countTexts[std::size_t(type.number - 1)];
        // A count left empty in the preset is shown as 0, which is what an empty box counts as.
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
    // Unreadable rules are returned, not thrown, so the rest of the preset is still applied; they
    // are reported at the very end.
    const QStringList problems = m_customPage->setRules(custom.rules, custom.avoidDuplicates, custom.shuffle,
                                                        custom.withSimple);

    // The whole preset is kept, but currentPreset reads only the layout, the row spacing and the
    // class set from it; the pages are read from their controls.
    m_layout = preset;
    m_layoutChosen = true;
    ui->modeTabs->setCurrentWidget(preset.page == presets::PresetPage::Advanced ? ui->advancedPage
                                   : preset.page == presets::PresetPage::Custom ? static_cast<QWidget *>(m_customPage)
                                                                                : ui->simplePage);
    // Shown last because the box blocks, and the form behind it should already hold the preset.
    if (!problems.isEmpty())
        ShowErrorBox(tr("方案里有读不了的自定义规则，已略去：\n%1").arg(problems.join(QLatin1Char('\n'))));
}

} // namespace numerelle::ui
