#pragma once

#include "core/batch.h"
#include "core/sheetrecipe.h"
#include "core/exercisetypes.h"
#include "presets/preset.h"
#include "ui/longwork.h"

#include <QDialog>
#include <QList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Ui {
class QuestionTypeDialog;
}

namespace numerelle {
class QuestionList;
class RandomSource;
struct AdvancedBatchSettings;
struct CustomBatchSettings;
struct SimpleBatchSettings;
}

namespace numerelle::presets {
class PresetStore;
}

namespace numerelle::ui {

class CustomRulesPage;
class PresetBar;

// The question-type dialog: one page per way of making questions, each with
// its generate button. A batch runs in a worker into a list of its own; once
// done the list is handed to the caller, which owns the window's list, and
// the dialog closes. On an error or a cancel the dialog stays open with every
// entry as it was and hands over nothing; closing the dialog cancels the
// batch. The dialog never holds the caller's list.
class QuestionTypeDialog : public QDialog
{
    Q_OBJECT
public:
    using QuestionsReady = std::function<void(QuestionList &&questions)>;
    explicit QuestionTypeDialog(QuestionsReady questionsReady, QWidget *parent = nullptr);
    ~QuestionTypeDialog() override;

    // The count box of an exercise type (1 .. kExerciseTypeCount).
    QLineEdit *countBox(int type) const;
    SimpleBatchSettings simpleSettings() const;
    AdvancedBatchSettings advancedSettings() const;
    CustomBatchSettings customSettings() const;
    CustomRulesPage *customPage() const { return m_customPage; }

    // Start the batch; it ends later, from the event loop.
    void generateSimple();
    void generateAdvanced();
    // The rules of the custom page, with the simple page's counts when asked.
    void generateCustom();
    LongWork &work() { return m_work; }
    // Told, before the refresh, what the batch that took the list's place
    // drew and from which seed, so that more sheets of it can be drawn.
    void setRecipeHandler(std::function<void(const SheetRecipe &, std::uint32_t seed)> handler)
    {
        m_onRecipe = std::move(handler);
    }
    // The digit filter: replaces every typed character but backspace and the
    // digits by the null character, which the box then ignores.
    static void filterDigit(QChar &key);

    void reject() override;

    // Presets: a list beside the tabs, once the dialog is given a store.
    void usePresets(const presets::PresetStore &store);
    PresetBar *presetBar() const { return m_presetBar; }
    // What every page holds and the toolbar's layout, as a preset. A custom
    // rule that cannot be read raises UserError.
    presets::Preset currentPreset() const;
    // Fills every page; the layout waits for a batch (see chosenLayout).
    void applyPreset(const presets::Preset &preset);
    // The toolbar's layout as the dialog opens.
    void setToolbarLayout(const report::WorksheetSettings &layout, int rowSpacing);
    // The window's class, which a preset saved here stores.
    void setClassSetup(const presets::ClassSetup &setup) { m_layout.classSet = setup; }
    // The layout and the class of the preset chosen, for the window to take
    // when a batch has run; nothing while none was chosen.
    std::optional<presets::Preset> chosenLayout() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool filterKeyPress(QLineEdit *box, QKeyEvent *event);
    // Before a batch starts: the first box whose text the batch could not
    // read gets the focus, and the error names it; false then.
    bool checkSimpleBoxes();
    bool checkAdvancedBoxes(const AdvancedBatchSettings &settings);
    // Why the box named `box` cannot give a count from 0 to `most`; empty
    // when it can.
    QString countProblem(const QString &box, const QString &text, long long most) const;
    QString notAnInteger(const QString &box, const QString &text) const;
    // A label's text without its colon, as a message names the box beside it.
    static QString labelName(const QLabel *label);
    void pointAtBox(QLineEdit *box, const QString &message, const QString &accepted);
    QPushButton *generateButtonFor(QLineEdit *box) const;
    bool filterInputMethod(QLineEdit *box, QEvent *event);
    void setSimplePageTabOrder();
    // Runs `batch` into a fresh list with a copy of the process-wide random
    // state, then puts both in place and finishes.
    void runBatch(std::function<BatchOutcome(QuestionList &, RandomSource &, const BatchProgress &)> batch,
                  std::function<void(const BatchOutcome &)> afterFinish);
    std::unique_ptr<Ui::QuestionTypeDialog> ui;
    QuestionsReady m_questionsReady;
    std::array<QLineEdit *, kExerciseTypeCount> m_countBoxes{}; // in type order
    QList<QLineEdit *> m_digitBoxes; // the boxes that take digits only
    CustomRulesPage *m_customPage = nullptr;
    PresetBar *m_presetBar = nullptr;
    presets::Preset m_layout; // only its layout, row spacing and class are read
    bool m_layoutChosen = false;
    LongWork m_work{this};
    std::function<void(const SheetRecipe &, std::uint32_t)> m_onRecipe;
    SheetRecipe m_recipe; // of the batch running
    std::uint32_t m_seed = 0;
};

} // namespace numerelle::ui
