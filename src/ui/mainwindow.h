#pragma once

#include "presets/presetstore.h"
#include "core/sheetrecipe.h"
#include "core/questionlist.h"
#include "worksheet/worksheet.h"
#include "ui/classsetdialog.h"
#include "ui/filedialogs.h"
#include "ui/longwork.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

#include <vector>

class QAction;
class QCheckBox;
class QFileDialog;
class QLabel;
class QScrollArea;
class QToolButton;

namespace numerelle::ui {
class StatusNote;
}

namespace Ui {
class MainWindow;
}

namespace numerelle {
class QuestionList;
}

namespace numerelle::ui {

struct LaidOutSet;

// The main window: toolbar, worksheet preview and status bar. Owns the
// question list from its creation to its close, and the worksheet report.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Null once the window has closed.
    QuestionList *questionList() { return m_list.get(); }
    report::Worksheet &worksheet() { return m_worksheet; }
    report::WorksheetSettings worksheetSettings() const;

    void openQuestionTypeDialog();

    // Where presets are kept: the user's configuration folder unless replaced.
    void setPresetStore(presets::PresetStore store) { m_presets = std::move(store); }
    // At start: the toolbar takes the layout of the preset the user made the
    // default, if any; otherwise everything stays as it is.
    void applyDefaultPreset();
    // Clicks of the row-spacing buttons since start (narrower ones negative).
    int rowSpacingClicks() const;
    // Sets the toolbar and the row spacing as a preset has them, without a refresh.
    void applyToolbarLayout(const report::WorksheetSettings &layout, int rowSpacing);
    // Lays the list out anew with the toolbar's settings; nothing while the
    // list is empty. A list longer than the background threshold is laid
    // out in a worker, the preview and the totals keeping the last sheet
    // until it is done; a refresh asked for meanwhile follows it.
    void refreshWorksheet();
    // After a batch: the refresh, or with the list left empty the window as
    // at start, so that no old sheet stays on show.
    void refreshAfterBatch();
    void changeRowSpacing(report::RowSpacing change);
    void zoomToActualSize();
    void zoomIn();
    void zoomOut();
    // A whole page in view, or the page's width across the view.
    void zoomToFitPage();
    void zoomToFitWidth();
    void printWorksheet();
    // Asks for the file every time, as the toolbar button does.
    void exportWorksheet();
    // Writes to the file and type chosen last in this run; asks the first time.
    void exportAgain();

    // The window's commands, by object name ("zoomInAction", ...), each with
    // its shortcut; the toolbar's buttons trigger them.
    QAction *command(const char *name) const;
    // Below this width the toolbar's controls wrap onto more rows instead of
    // crowding one another.
    int toolbarFitWidth() const;

    // The class the sheet is made for (班级): with more than one copy, or
    // names, the preview, printing and every export take the whole set.
    const ClassSetup &classSetup() const { return m_class; }
    void setClassSetup(const ClassSetup &setup);
    void openClassSetDialog();
    // What the last batch drew, from which seed: the set's first sheet.
    void setSheetRecipe(const SheetRecipe &recipe, std::uint32_t seed);
    // The menu beside 附答案 of where the answer pages go: after each sheet,
    // all at the end, or the answer pages alone.
    QToolButton *answerPlaceButton() const { return m_answerPlaceButton; }
    QToolButton *classSetButton() const { return m_classSetButton; }
    QCheckBox *printCodeCheck() const { return m_printCodeCheck; }

    // The status bar's note of what the layout changed to fit the questions:
    // as much as the room shows, all of it in the tool tip.
    QLabel *layoutNote() const;

    // Refresh, print or export running in a worker; the commands that would
    // change the list or the sheet wait for it.
    bool isWorking() const { return m_work.isRunning(); }
    LongWork &work() { return m_work; }
    // Lists of at least this many lines are laid out in a worker.
    void setBackgroundRefreshLines(int lines) { m_backgroundRefreshLines = lines; }

    // How print and export ask the user: the print dialog and the export
    // dialog unless replaced.
    void setSaveFileChooser(SaveFileChooser chooser) { m_chooseSaveFile = std::move(chooser); }
    void setPrintDialogRunner(PrintDialogRunner runner) { m_runPrintDialog = std::move(runner); }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createCommands();
    QAction *addCommand(const char *name, const QString &text, const QList<QKeySequence> &keys,
                        std::function<void()> handler);
    void addFitZoomButtons();
    void placeToolbarControls();
    void takeQuestions(QuestionList &&questions);
    void exportTo(const SaveChoice &choice);
    void releaseQuestionList();
    QFileDialog &exportDialog();
    void showTotals(int totalPages);
    void showPrepared(const report::RefreshResult &result);
    void showZoom(double zoom);
    void showLayoutNote(const report::LayoutFit &fit);
    // The column box shows the columns laid out; the count asked for stays
    // what the sheet is laid out from.
    void showColumnsInUse(const report::LayoutFit *fit);
    bool listIsEmpty() const;
    int currentPreviewPage() const;
    void refreshWith(std::optional<report::RowSpacing> change);
    void refreshInWorker(std::optional<report::RowSpacing> change);
    void workFinished();
    void addAnswerPlaceControl();
    void showAnswerPlace();
    void addClassSetControls();
    bool showsClassSet() const;
    void refreshClassSet(std::optional<report::RowSpacing> change);
    void showClassSet(LaidOutSet &out);
    // The class as setClassSetup takes it, without the refresh.
    void takeClassSetup(const ClassSetup &setup);

    std::unique_ptr<Ui::MainWindow> ui;
    presets::PresetStore m_presets = presets::PresetStore::standard();
    std::unique_ptr<QuestionList> m_list;
    report::Worksheet m_worksheet;
    QFileDialog *m_exportDialog = nullptr; // kept for the window's life: it remembers the last choice
    SaveFileChooser m_chooseSaveFile;
    PrintDialogRunner m_runPrintDialog;
    int m_printRightGap = 0; // the print button's distance from the panel's right edge
    int m_toolbarRowHeight = 0; // the form's toolbar; more rows when it wraps
    QScrollArea *m_toolbarScroller = nullptr;
    std::optional<SaveChoice> m_lastExport; // of this run, for exportAgain
    StatusNote *m_layoutNote = nullptr;
    LongWork m_work{this};
    int m_backgroundRefreshLines = 20000;
    bool m_refreshDue = false; // asked for while other work ran
    // The user's column count: the box may show fewer while the questions
    // are too wide, and a later sheet that fits gets them all again.
    int m_askedColumns = report::kColumnLimits.initial;

    ClassSetup m_class;
    std::optional<SheetRecipe> m_recipe; // of the list shown; none before a batch
    std::uint32_t m_masterSeed = 0;
    std::vector<QuestionList> m_otherVariants; // the set's sheets after the first, drawn on demand
    QToolButton *m_answerPlaceButton = nullptr;
    QAction *m_answersAfterEach = nullptr;
    QAction *m_answersAtEnd = nullptr;
    QAction *m_answersOnly = nullptr;
    QToolButton *m_classSetButton = nullptr;
    QCheckBox *m_printCodeCheck = nullptr;
};

} // namespace numerelle::ui
