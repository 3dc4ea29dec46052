#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;

namespace Ui {
class TForm1;
}

namespace numerelle {
class QuestionList;
struct AdvancedBatchSettings;
struct SimpleBatchSettings;
}

namespace numerelle::ui {

// The question-type dialog: one page per way of making questions, each with
// its generate button. A batch fills the shared list, asks for a worksheet
// refresh and closes the dialog; on an error the dialog stays open with every
// entry as it was.
class TForm1 : public QDialog
{
    Q_OBJECT
public:
    TForm1(QuestionList &list, std::function<void()> refresh, QWidget *parent = nullptr);
    ~TForm1() override;

    Ui::TForm1 &form() { return *ui; }

    SimpleBatchSettings simpleSettings() const;
    AdvancedBatchSettings advancedSettings() const;

    void FormCreate();
    void Button1Click();
    void btn1Click();
    // The digit filter: replaces every typed character but backspace and the
    // digits by the null character, which the box then ignores.
    void Edit2KeyPress(QLineEdit *sender, QChar &key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool filterKeyPress(QLineEdit *box, QEvent *event);
    bool filterInputMethod(QLineEdit *box, QEvent *event);
    void finish();

    std::unique_ptr<Ui::TForm1> ui;
    QuestionList &m_list;
    std::function<void()> m_refresh;
};

} // namespace numerelle::ui
