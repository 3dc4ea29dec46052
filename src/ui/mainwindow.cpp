#include "ui/mainwindow.h"
#include "ui_mainwindow.h"

#include "core/questionlist.h"
#include "report/exportfile.h"
#include "report/printing.h"
#include "report/worksheetvalues.h"
#include "report/zoomcommands.h"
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

TForm3::TForm3(QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TForm3>())
{
    RegisterUiResources();
    ui->setupUi(this);
    ui->rzstsbr1->addWidget(ui->lbl3, 1);
    m_layoutNote = new ElidingNote(ui->rzstsbr1);
    m_layoutNote->setObjectName(QStringLiteral("layoutNote"));
    m_layoutNote->setContentsMargins(11, 0, 0, 0);
    m_layoutNote->hide();
    ui->rzstsbr1->addWidget(m_layoutNote);
    ui->rzstsbr1->addPermanentWidget(ui->rzstspn1);
    ui->lbl3->setContentsMargins(11, 0, 0, 0);
    ApplyFormFont(*this);

    // "黑体" is mapped to installed faces rather than installed itself, so the
    // box would show the face it resolves to; it shows the family chosen.
    const QString defaultFamily = QStringLiteral("黑体");
    ui->RzFontComboBox1->setCurrentFont(QFont(defaultFamily));
    ui->RzFontComboBox1->setEditText(defaultFamily);

    SaveDialog = CreateExportDialog(this);
    m_chooseSaveFile = [this](QWidget *, const QString &, const QStringList &) { return RunExportDialog(*SaveDialog); };
    m_runPrintDialog = [this](QPrinter &printer, QWidget *parent) {
        const auto pages = m_worksheet.preparedPages();
        return RunWorksheetPrintDialog(printer, parent, pages ? pages->pageCount() : 0, currentPreviewPage());
    };

    m_printRightGap = width() - ui->rzbtbtn2->geometry().right() - 1;
    ui->rzpnl1->installEventFilter(this);

    connect(ui->rzbtbtn1, &QPushButton::clicked, this, Guarded([this] { rzbtbtn1Click(); }));
    connect(ui->btn4, &QPushButton::clicked, this, Guarded([this] { btn4Click(); }));
    connect(ui->RzFontComboBox1, &QFontComboBox::currentFontChanged, this, Guarded([this] { btn4Click(); }));
    connect(ui->edt1, &QSpinBox::valueChanged, this, Guarded([this] { btn4Click(); }));
    connect(ui->edt2, &QSpinBox::valueChanged, this, Guarded([this] { btn4Click(); }));
    connect(ui->btn7, &QToolButton::clicked, this, Guarded([this] { btn7Click(ui->btn7); }));
    connect(ui->btn8, &QToolButton::clicked, this, Guarded([this] { btn7Click(ui->btn8); }));
    connect(ui->btn1, &QToolButton::clicked, this, Guarded([this] { btn1Click(); }));
    connect(ui->btn2, &QToolButton::clicked, this, Guarded([this] { btn2Click(); }));
    connect(ui->btn3, &QToolButton::clicked, this, Guarded([this] { btn3Click(); }));
    connect(ui->rzbtbtn2, &QPushButton::clicked, this, Guarded([this] { rzbtbtn2Click(); }));
    connect(ui->RzToolButton1, &QToolButton::clicked, this, Guarded([this] { RzToolButton1Click(); }));
    connect(ui->chk1, &QCheckBox::toggled, this, Guarded([this] { chk1Click(); }));

    FormCreate();
}

TForm3::~TForm3() = default;

void TForm3::FormCreate()
{
    m_list = std::make_unique<QuestionList>();
    ui->btn4->click();
}

void TForm3::FormClose()
{
    m_list.reset();
}

void TForm3::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->rzpnl1 && event->type() == QEvent::Resize) {
        QRect print = ui->rzbtbtn2->geometry();
        print.moveRight(ui->rzpnl1->width() - 1 - m_printRightGap);
        ui->rzbtbtn2->setGeometry(print);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm3::listIsEmpty() const
{
    return !m_list || report::WorksheetIsEmpty(*m_list);
}

report::WorksheetSettings TForm3::worksheetSettings() const
{
    report::WorksheetSettings settings;
    settings.columns = ui->edt2->value();
    settings.fontFamily = ui->RzFontComboBox1->currentFont().family();
    settings.fontSize = ui->edt1->value();
    settings.answerPages = ui->chk1->isChecked() ? report::AnswerPages::AfterQuestions : report::AnswerPages::None;
    return settings;
}

void TForm3::rzbtbtn1Click()
{
    if (!m_list)
        return;
    TForm1 dialog(*m_list, [this] { refreshAfterBatch(); }, this);
    dialog.exec();
}

void TForm3::btn4Click()
{
    if (listIsEmpty())
        return;
    if (auto result = m_worksheet.refresh(*m_list, worksheetSettings(), ui->frxprvw1->zoom()))
        showPrepared(*result);
}

void TForm3::refreshAfterBatch()
{
    if (!listIsEmpty()) {
        btn4Click();
        return;
    }
    m_worksheet.clearPages();
    ui->frxprvw1->clear();
    m_layoutNote->clear();
    m_layoutNote->hide();
    ui->lbl3->setText(QStringLiteral("请先出题"));
}

// The answer pages come and go with the check box; the question pages stay.
void TForm3::chk1Click()
{
    btn4Click();
}

void TForm3::btn7Click(QObject *sender)
{
    if (listIsEmpty())
        return;
    const int tag = sender->property("Tag").toInt();
    if (auto result = m_worksheet.changeRowSpacing(*m_list, tag, worksheetSettings(), ui->frxprvw1->zoom()))
        showPrepared(*result);
}

void TForm3::showPrepared(const report::RefreshResult &result)
{
    ui->rzstspn1->setText(result.zoomPaneText);
    ui->frxprvw1->setPages(result.pages);
    frxrprt1EndDoc(result.totalPages);
    showLayoutNote(result.fit);
}

// Told beside the totals, without a box in the way: the sheet is usable as
// it is, and the user may well keep it.
void TForm3::showLayoutNote(const report::LayoutFit &fit)
{
    if (!fit.steppedIn()) {
        m_layoutNote->clear();
        m_layoutNote->hide();
        return;
    }
    QStringList changes;
    if (fit.columns != fit.requestedColumns)
        changes << QStringLiteral("已改为 %1 列").arg(fit.columns);
    if (fit.shrunkQuestions > 0)
        changes << QStringLiteral("%1 道题的字号已缩小 (最小 %2 磅)").arg(fit.shrunkQuestions).arg(fit.smallestPoints);
    const QString remedy = fit.columnsAtFullSize > 0
        ? QStringLiteral("把列数设为 %1").arg(fit.columnsAtFullSize)
        : QStringLiteral("把字号设为 %1").arg(std::max(1, fit.smallestPoints));
    m_layoutNote->setText(QStringLiteral("题目过长: %1; 可减少运算符或%2").arg(changes.join(QStringLiteral(", ")), remedy));
    m_layoutNote->setToolTip(m_layoutNote->text());
    m_layoutNote->show();
}

void TForm3::frxrprt1EndDoc(int totalPages)
{
    ui->lbl3->setText(report::TotalsText(m_list ? m_list->count() : 0, totalPages));
}

void TForm3::showZoom(double zoom)
{
    ui->frxprvw1->setZoom(zoom);
    ui->rzstspn1->setText(report::ZoomPaneText(ui->frxprvw1->zoom()));
}

void TForm3::btn1Click()
{
    if (m_list)
        if (auto zoom = report::ZoomToActualSize(*m_list))
            showZoom(*zoom);
}

void TForm3::btn2Click()
{
    if (m_list)
        if (auto zoom = report::ZoomIn(*m_list, ui->frxprvw1->zoom()))
            showZoom(*zoom);
}

void TForm3::btn3Click()
{
    if (m_list)
        if (auto zoom = report::ZoomOut(*m_list, ui->frxprvw1->zoom()))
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

int TForm3::currentPreviewPage() const
{
    const QVector<int> shown = ui->frxprvw1->pagesInView();
    return shown.isEmpty() ? 1 : shown.front() + 1;
}

void TForm3::rzbtbtn2Click()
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

void TForm3::RzToolButton1Click()
{
    if (listIsEmpty())
        return;
    const auto choice = m_chooseSaveFile(this, QString(), report::exportFilters());
    if (!choice)
        return;
    RememberExportChoice(*SaveDialog, *choice);
    try {
        const report::ExportFormat format = report::exportFormatForFilter(choice->selectedFilter);
        const auto pages = m_worksheet.preparedPages();
        BusyCursor busy;
        report::exportReport(pages ? *pages : report::PreparedReport{},
                             report::withExportExtension(choice->fileName, format), format);
    } catch (...) {
        // A failed export is told, and the refresh below still follows.
        ShowErrorBox(MessageOfException(std::current_exception()));
    }
    ui->btn4->click();
}

} // namespace numerelle::ui
