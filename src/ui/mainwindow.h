#pragma once

#include "report/worksheet.h"
#include "ui/filedialogs.h"

#include <QMainWindow>

#include <memory>

class QFileDialog;
class QLabel;

namespace Ui {
class TForm3;
}

namespace numerelle {
class QuestionList;
}

namespace numerelle::ui {

// The main window: toolbar, worksheet preview and status bar. Owns the
// question list from its creation to its close, and the worksheet report.
class TForm3 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
    ~TForm3() override;

    Ui::TForm3 &form() { return *ui; }
    // Null once the window has closed.
    QuestionList *questionList() { return m_list.get(); }
    report::Worksheet &worksheet() { return m_worksheet; }
    report::WorksheetSettings worksheetSettings() const;

    void FormCreate();
    void FormClose();
    void rzbtbtn1Click();
    void btn4Click();
    void btn7Click(QObject *sender);
    void btn1Click();
    void btn2Click();
    void btn3Click();
    void frxrprt1EndDoc(int totalPages);
    void rzbtbtn2Click();
    void RzToolButton1Click();
    void chk1Click();
    // After a batch: the refresh, or with the list left empty the window as
    // at start, so that no old sheet stays on show.
    void refreshAfterBatch();

    // The status bar's note of what the layout changed to fit the questions.
    QLabel *layoutNote() const { return m_layoutNote; }

    // How print and export ask the user: the print dialog and SaveDialog
    // unless replaced.
    void setSaveFileChooser(SaveFileChooser chooser) { m_chooseSaveFile = std::move(chooser); }
    void setPrintDialogRunner(PrintDialogRunner runner) { m_runPrintDialog = std::move(runner); }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPrepared(const report::RefreshResult &result);
    void showZoom(double zoom);
    void showLayoutNote(const report::LayoutFit &fit);
    bool listIsEmpty() const;
    int currentPreviewPage() const;

    std::unique_ptr<Ui::TForm3> ui;
    std::unique_ptr<QuestionList> m_list;
    report::Worksheet m_worksheet;
    QFileDialog *SaveDialog = nullptr; // kept for the window's life: it remembers the last choice
    SaveFileChooser m_chooseSaveFile;
    PrintDialogRunner m_runPrintDialog;
    int m_printRightGap = 0; // the print button's distance from the panel's right edge
    QLabel *m_layoutNote = nullptr;
};

} // namespace numerelle::ui
