#pragma once

#include "core/batch.h"
#include "core/classset.h"
#include "core/exercisetypes.h"
#include "ui/longwork.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QCloseEvent;
class QLineEdit;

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

namespace numerelle::ui {

class CustomRulesPage;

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool filterKeyPress(QEvent *event);
    bool filterInputMethod(QLineEdit *box, QEvent *event);
    void setSimplePageTabOrder();
    // Runs `batch` into a fresh list with a copy of the process-wide random
    // state, then puts both in place and finishes.
    void runBatch(std::function<BatchOutcome(QuestionList &, RandomSource &, const BatchProgress &)> batch,
                  std::function<void(const BatchOutcome &)> afterFinish);
    void finish();

    std::unique_ptr<Ui::QuestionTypeDialog> ui;
    QuestionList &m_list;
    std::function<void()> m_refresh;
    std::array<QLineEdit *, kExerciseTypeCount> m_countBoxes{}; // in type order
    CustomRulesPage *m_customPage = nullptr;
    LongWork m_work{this};
    std::function<void(const SheetRecipe &, std::uint32_t)> m_onRecipe;
    SheetRecipe m_recipe; // of the batch running
    std::uint32_t m_seed = 0;
};

} // namespace numerelle::ui
