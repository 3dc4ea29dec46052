#include "ui/mainwindow.h"
#include "ui_mainwindow.h"

#include "core/questionlist.h"
#include "export/exportfile.h"
#include "export/exportformats.h"
#include "render/printing.h"
#include "worksheet/worksheetvalues.h"
#include "ui/zoomcommands.h"
#include "ui/exportdialog.h"
#include "ui/formfont.h"
#include "ui/messageboxes.h"
#include "ui/printdialog.h"
#include "ui/questiontypedialog.h"

#include "ui/uiresources.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QStyle>

namespace numerelle::ui {

namespace {

// A status-bar note as long as it needs to be where there is room, cut short
// with an ellipsis where there is not: the window stays as narrow as the user
// makes it. The whole text stays the label's, and its tool tip.
class ElidingNote : public QLabel
{
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect room = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
    }
};

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    RegisterUiResources();
    ui->setupUi(this);
    ui->statusBar->addWidget(ui->totalsLabel, 1);
    m_layoutNote = new ElidingNote(ui->statusBar);
    m_layoutNote->setObjectName(QStringLiteral("layoutNote"));
    m_layoutNote->setContentsMargins(11, 0, 0, 0);
    m_layoutNote->hide();
    ui->statusBar->addWidget(m_layoutNote);
    ui->statusBar->addPermanentWidget(ui->zoomLabel);
    ui->totalsLabel->setContentsMargins(11, 0, 0, 0);
    ApplyFormFont(*this);

    // "黑体" is mapped to installed faces rather than installed itself, so the
    // box would show the face it resolves to; it shows the family chosen.
    const QString defaultFamily = report::DefaultFontFamily();
    ui->fontCombo->setCurrentFont(QFont(defaultFamily));
    ui->fontCombo->setEditText(defaultFamily);
    for (auto [spin, limits] : {std::pair{ui->fontSizeSpin, report::kFontSizeLimits},
                                std::pair{ui->columnsSpin, report::kColumnLimits}}) {
        spin->setRange(limits.minimum, limits.maximum);
        spin->setValue(limits.initial);
    }

    m_chooseSaveFile = [this](QWidget *, const QString &, const QStringList &) { return RunExportDialog(exportDialog()); };
    m_runPrintDialog = [this](QPrinter &printer, QWidget *parent) {
        const auto pages = m_worksheet.preparedPages();
        return RunWorksheetPrintDialog(printer, parent, pages ? pages->pageCount() : 0, currentPreviewPage());
    };

    m_printRightGap = width() - ui->printButton->geometry().right() - 1;
    ui->toolbarPanel->installEventFilter(this);

    connect(ui->newQuestionsButton, &QPushButton::clicked, this, Guarded([this] { openQuestionTypeDialog(); }));
    connect(ui->fontCombo, &QFontComboBox::currentFontChanged, this, Guarded([this] { refreshWorksheet(); }));
    connect(ui->fontSizeSpin, &QSpinBox::valueChanged, this, Guarded([this] { refreshWorksheet(); }));
    connect(ui->columnsSpin, &QSpinBox::valueChanged, this, Guarded([this] { refreshWorksheet(); }));
    connect(ui->widerRowsButton, &QToolButton::clicked, this, Guarded([this] { changeRowSpacing(report::RowSpacing::Wider); }));
    connect(ui->narrowerRowsButton, &QToolButton::clicked, this, Guarded([this] { changeRowSpacing(report::RowSpacing::Narrower); }));
    connect(ui->actualSizeButton, &QToolButton::clicked, this, Guarded([this] { zoomToActualSize(); }));
    connect(ui->zoomInButton, &QToolButton::clicked, this, Guarded([this] { zoomIn(); }));
    connect(ui->zoomOutButton, &QToolButton::clicked, this, Guarded([this] { zoomOut(); }));
    connect(ui->printButton, &QPushButton::clicked, this, Guarded([this] { printWorksheet(); }));
    connect(ui->exportButton, &QToolButton::clicked, this, Guarded([this] { exportWorksheet(); }));
    // The answer pages come and go with the check box; the question pages stay.
    connect(ui->answerKeyCheck, &QCheckBox::toggled, this, Guarded([this] { refreshWorksheet(); }));

    m_list = std::make_unique<QuestionList>();
    refreshWorksheet(); // nothing to show yet: the list is empty
}

MainWindow::~MainWindow() = default;

void MainWindow::releaseQuestionList()
{
    m_list.reset();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    releaseQuestionList();
    event->accept();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->toolbarPanel && event->type() == QEvent::Resize) {
        QRect print = ui->printButton->geometry();
        print.moveRight(ui->toolbarPanel->width() - 1 - m_printRightGap);
        ui->printButton->setGeometry(print);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::listIsEmpty() const
{
    return !m_list || report::WorksheetIsEmpty(*m_list);
}

report::WorksheetSettings MainWindow::worksheetSettings() const
{
    report::WorksheetSettings settings;
    settings.columns = ui->columnsSpin->value();
    settings.fontFamily = ui->fontCombo->currentFont().family();
    settings.fontSize = ui->fontSizeSpin->value();
    settings.answerPages = ui->answerKeyCheck->isChecked() ? report::AnswerPages::AfterQuestions : report::AnswerPages::None;
    return settings;
}

void MainWindow::openQuestionTypeDialog()
{
    if (!m_list)
        return;
    QuestionTypeDialog dialog(*m_list, [this] { refreshAfterBatch(); }, this);
    dialog.exec();
}

void MainWindow::refreshWorksheet()
{
    if (listIsEmpty())
        return;
    if (auto result = m_worksheet.refresh(*m_list, worksheetSettings()))
        showPrepared(*result);
}

void MainWindow::refreshAfterBatch()
{
    if (!listIsEmpty()) {
        refreshWorksheet();
        return;
    }
    m_worksheet.clearPages();
    ui->preview->clear();
    m_layoutNote->clear();
    m_layoutNote->hide();
    ui->totalsLabel->setText(tr("请先出题"));
}

void MainWindow::changeRowSpacing(report::RowSpacing change)
{
    if (listIsEmpty())
        return;
    if (auto result = m_worksheet.changeRowSpacing(*m_list, change, worksheetSettings()))
        showPrepared(*result);
}

void MainWindow::showPrepared(const report::RefreshResult &result)
{
    ui->zoomLabel->setText(report::ZoomPaneText(ui->preview->zoom()));
    ui->preview->setPages(result.pages);
    showTotals(result.totalPages);
    showLayoutNote(result.fit);
}

// Told beside the totals, without a box in the way: the sheet is usable as
// it is, and the user may well keep it.
void MainWindow::showLayoutNote(const report::LayoutFit &fit)
{
    if (!fit.steppedIn()) {
        m_layoutNote->clear();
        m_layoutNote->hide();
        return;
    }
    QStringList changes;
    if (fit.columns != fit.requestedColumns)
        changes << tr("已改为 %1 列").arg(fit.columns);
    if (fit.shrunkQuestions > 0)
        changes << tr("%1 道题的字号已缩小 (最小 %2 磅)").arg(fit.shrunkQuestions).arg(fit.smallestPoints);
    const QString remedy = fit.columnsAtFullSize > 0
        ? tr("把列数设为 %1").arg(fit.columnsAtFullSize)
        : tr("把字号设为 %1").arg(std::max(1, fit.smallestPoints));
    m_layoutNote->setText(tr("题目过长: %1; 可减少运算符或%2").arg(changes.join(QStringLiteral(", ")), remedy));
    m_layoutNote->setToolTip(m_layoutNote->text());
    m_layoutNote->show();
}

void MainWindow::showTotals(int totalPages)
{
    ui->totalsLabel->setText(report::TotalsText(m_list ? m_list->count() : 0, totalPages));
}

void MainWindow::showZoom(double zoom)
{
    ui->preview->setZoom(zoom);
    ui->zoomLabel->setText(report::ZoomPaneText(ui->preview->zoom()));
}

void MainWindow::zoomToActualSize()
{
    if (m_list)
        if (auto zoom = report::ZoomToActualSize(*m_list))
            showZoom(*zoom);
}

void MainWindow::zoomIn()
{
    if (m_list)
        if (auto zoom = report::ZoomIn(*m_list, ui->preview->zoom()))
            showZoom(*zoom);
}

void MainWindow::zoomOut()
{
    if (m_list)
        if (auto zoom = report::ZoomOut(*m_list, ui->preview->zoom()))
            showZoom(*zoom);
}

namespace {

// Writing and printing a long worksheet take a moment; the window is not
// serviced meanwhile.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

int MainWindow::currentPreviewPage() const
{
    const QVector<int> shown = ui->preview->pagesInView();
    return shown.isEmpty() ? 1 : shown.front() + 1;
}

void MainWindow::printWorksheet()
{
    if (listIsEmpty())
        return;
    // The pages the preview shows, as they are: printing never prepares anew.
    const auto pages = m_worksheet.preparedPages();
    if (!pages || pages->isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    report::setUpPrinter(printer, *pages);
    if (!m_runPrintDialog(printer, this))
        return;
    BusyCursor busy;
    report::printReport(*pages, printer, currentPreviewPage());
}

// Built on first use: a file dialog is a good share of the window's start.
QFileDialog &MainWindow::exportDialog()
{
    if (!m_exportDialog)
        m_exportDialog = CreateExportDialog(this);
    return *m_exportDialog;
}

void MainWindow::exportWorksheet()
{
    if (listIsEmpty())
        return;
    const auto choice = m_chooseSaveFile(this, QString(), report::exportFilters());
    if (!choice)
        return;
    RememberExportChoice(exportDialog(), *choice);
    try {
        const report::ExportFormat &format = report::exportFormatForFilter(choice->selectedFilter);
        const auto pages = m_worksheet.preparedPages();
        BusyCursor busy;
        report::exportReport(pages ? *pages : report::PreparedReport{},
                             report::withExportExtension(choice->fileName, format), format);
    } catch (...) {
        // A failed export is told, and the refresh below still follows.
        ShowErrorBox(MessageOfException(std::current_exception()));
    }
    refreshWorksheet();
}

} // namespace numerelle::ui
