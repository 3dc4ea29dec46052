#pragma once

#include "core/batch.h"
#include "core/exercisetypes.h"
#include "presets/preset.h"
#include "ui/longwork.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCloseEvent;
class QLineEdit;

namespace Ui {
class QuestionTypeDialog;
}

namespace numerelle {
class QuestionList;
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
// done it takes the shared list's place, a worksheet refresh is asked for and
// the dialog closes. On an error or a cancel the dialog stays open with the
// list and every entry as they were; closing the dialog cancels the batch.
class QuestionTypeDialog : public QDialog
{
    Q_OBJECT
public:
    QuestionTypeDialog(QuestionList &list, std::function<void()> refresh, QWidget *parent = nullptr);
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
    // The layout of the preset chosen, for the toolbar to take when a batch
    // has run; nothing while none was chosen.
    std::optional<presets::Preset> chosenLayout() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool filterKeyPress(QEvent *event);
    bool filterInputMethod(QLineEdit *box, QEvent *event);
    void setSimplePageTabOrder();
    // Runs `batch` into a fresh list, then puts it in place and finishes.
    void runBatch(std::function<BatchOutcome(QuestionList &, const BatchProgress &)> batch,
                  std::function<void(const BatchOutcome &)> afterFinish);
    void finish();

    std::unique_ptr<Ui::QuestionTypeDialog> ui;
    QuestionList &m_list;
    std::function<void()> m_refresh;
    std::array<QLineEdit *, kExerciseTypeCount> m_countBoxes{}; // in type order
    CustomRulesPage *m_customPage = nullptr;
    PresetBar *m_presetBar = nullptr;
    presets::Preset m_layout; // only its layout and row spacing are read
    bool m_layoutChosen = false;
    LongWork m_work{this};
};

} // namespace numerelle::ui
