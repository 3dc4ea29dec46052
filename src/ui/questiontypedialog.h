#pragma once

#include "core/exercisetypes.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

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

namespace numerelle::ui {

class CustomRulesPage;

// The question-type dialog: one page per way of making questions, each with
// its generate button. A batch fills the shared list, asks for a worksheet
// refresh and closes the dialog; on an error the dialog stays open with every
// entry as it was.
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

    void generateSimple();
    void generateAdvanced();
    // The rules of the custom page, with the simple page's counts when asked.
    void generateCustom();
    // The digit filter: replaces every typed character but backspace and the
    // digits by the null character, which the box then ignores.
    static void filterDigit(QChar &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool filterKeyPress(QEvent *event);
    bool filterInputMethod(QLineEdit *box, QEvent *event);
    void setSimplePageTabOrder();
    void finish();

    std::unique_ptr<Ui::QuestionTypeDialog> ui;
    QuestionList &m_list;
    std::function<void()> m_refresh;
    std::array<QLineEdit *, kExerciseTypeCount> m_countBoxes{}; // in type order
    CustomRulesPage *m_customPage = nullptr;
};

} // namespace numerelle::ui
