#include "ui/mainwindow.h"
#include "ui_mainwindow.h"

#include "core/error.h"
#include "core/questionlist.h"
#include "worksheet/setlayout.h"
#include "export/exportfile.h"
#include "export/exportformats.h"
#include "render/printing.h"
#include "worksheet/worksheetvalues.h"
#include "ui/zoomcommands.h"
#include "ui/exportdialog.h"
#include "ui/fontfamilybox.h"
#include "ui/formfont.h"
#include "ui/messageboxes.h"
#include "ui/printdialog.h"
#include "ui/questiontypedialog.h"

#include "ui/uiresources.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QPrinter>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryFile>

#include <cerrno>
#include <cmath>
#include <limits>
#include <cstdio>

namespace numerelle::ui {

namespace {

constexpr int kSavedNoteMs = 15000; // long enough to read a long path

} // namespace

// A status-bar note made of parts, the most important first: it shows as
// many whole parts as the room takes, and only when not even the first fits
// is that one cut short with an ellipsis, so the window stays as narrow as
// the user makes it. The tool tip holds every part.
class StatusNote : public QLabel
{
public:
    using QLabel::QLabel;

    void setParts(const QStringList &parts)
    {
        m_parts = parts;
        setToolTip(parts.join(QStringLiteral("; ")));
        updateGeometry();
        refit();
    }
    const QStringList &parts() const { return m_parts; }

    QSize sizeHint() const override
    {
        const QMargins margins = contentsMargins();
        return {fontMetrics().horizontalAdvance(toolTip()) + margins.left() + margins.right(),
                QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        refit();
    }

private:
    void refit()
    {
        const int room = contentsRect().width();
        QString shown;
        for (const QString &part : m_parts) {
            const QString longer = shown.isEmpty() ? part : shown + QStringLiteral("; ") + part;
            if (fontMetrics().horizontalAdvance(longer) > room)
                break;
            shown = longer;
        }
        if (shown.isEmpty() && !m_parts.isEmpty())
            shown = fontMetrics().elidedText(m_parts.front(), Qt::ElideRight, room);
        if (shown != text())
            setText(shown);
    }

    QStringList m_parts;
};

QLabel *MainWindow::layoutNote() const
{
    return m_layoutNote;
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    RegisterUiResources();
    ui->setupUi(this);
    ui->statusBar->addWidget(ui->totalsLabel, 1);
    m_layoutNote = new StatusNote(ui->statusBar);
    m_layoutNote->setObjectName(QStringLiteral("layoutNote"));
    m_layoutNote->setContentsMargins(11, 0, 0, 0);
    m_layoutNote->hide();
    ui->statusBar->addWidget(m_layoutNote);
    ui->totalsLabel->setContentsMargins(11, 0, 0, 0);
    ApplyFormFont(*this, LatinFace::PlatformFaceInEnglish);

    for (auto [spin, limits] : {std::pair{ui->fontSizeSpin, report::kFontSizeLimits},
                                std::pair{ui->columnsSpin, report::kColumnLimits}}) {
        spin->setRange(limits.minimum, limits.maximum);
        spin->setValue(limits.initial);
    }
    ui->fontCombo->setFamily(report::DefaultFontFamily());

    m_chooseSaveFile = [this](QWidget *, const QString &, const QStringList &) { return RunExportDialog(exportDialog()); };
    m_runPrintDialog = [this](QPrinter &printer, QWidget *owner) {
        const auto pages = m_worksheet.preparedPages();
        return RunWorksheetPrintDialog(printer, owner, pages ? pages->pageCount() : 0, currentPreviewPage());
    };

    m_printRightGap = width() - ui->printButton->geometry().right() - 1;
    m_toolbarRowHeight = ui->toolbarPanel->maximumHeight();
    // The panel's controls wrap onto further rows once the window is
    // narrower than they need (placeToolbarControls); it scrolls sideways
    // only where not even one block fits.
    m_toolbarScroller = new QScrollArea(this);
    m_toolbarScroller->setObjectName(QStringLiteral("toolbarScroller"));
    m_toolbarScroller->setFrameShape(QFrame::NoFrame);
    m_toolbarScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_toolbarScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_toolbarScroller->setWidgetResizable(true);
    delete ui->centralLayout->replaceWidget(ui->toolbarPanel, m_toolbarScroller);
    m_toolbarScroller->setWidget(ui->toolbarPanel);
    m_toolbarScroller->setFixedHeight(ui->toolbarPanel->height());
    m_toolbarScroller->horizontalScrollBar()->installEventFilter(this);
    ui->toolbarPanel->installEventFilter(this);

    createCommands();
    addFitZoomButtons();
    connect(ui->fontCombo, &FontFamilyBox::familyChanged, this, Guarded([this] { refreshWorksheet(); }));
    connect(ui->fontSizeSpin, &QSpinBox::valueChanged, this, Guarded([this] { refreshWorksheet(); }));
    connect(ui->columnsSpin, &QSpinBox::valueChanged, this, Guarded([this] {
                m_askedColumns = ui->columnsSpin->value();
                refreshWorksheet();
            }));
    // The answer pages come and go with the check box; the question pages stay.
    connect(ui->answerKeyCheck, &QCheckBox::toggled, this, Guarded([this] { refreshWorksheet(); }));
    connect(ui->preview, &WorksheetPreview::zoomStepsRequested, this, [this](int steps) {
        Guarded([this, steps] {
            for (int i = 0; i < std::abs(steps); ++i)
                steps > 0 ? zoomIn() : zoomOut();
        })();
    });
    placeToolbarControls();

    connect(&m_work, &LongWork::finished, this, [this] { workFinished(); });
    addAnswerPlaceControl();
    addClassSetControls();

    // Captions longer than the form's (another language) widen the window
    // at start to what its toolbar needs on one row, as far as the screen allows.
    if (const int fit = toolbarFitWidth(); fit > width()) {
        const QScreen *shown = screen();
        resize(shown ? std::min(fit, shown->availableGeometry().width()) : fit, height());
    }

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
    // Work still running is cancelled, so that no half-written file or
    // half-laid sheet outlives the window; the worker reads the list.
    m_work.abandon();
    releaseQuestionList();
    event->accept();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->toolbarPanel && event->type() == QEvent::Resize)
        placeToolbarControls();
    // Controls added to the panel later widen what it needs.
    if (watched == ui->toolbarPanel && event->type() == QEvent::ChildAdded)
        QMetaObject::invokeMethod(this, [this] { placeToolbarControls(); }, Qt::QueuedConnection);
    // The scroll bar, when there is one, goes below the panel, not over it.
    if (watched == m_toolbarScroller->horizontalScrollBar()
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        const QScrollBar *bar = m_toolbarScroller->horizontalScrollBar();
        m_toolbarScroller->setFixedHeight(ui->toolbarPanel->height() + (event->type() == QEvent::Show ? bar->sizeHint().height() : 0));
    }
    return QMainWindow::eventFilter(watched, event);
}

namespace {

constexpr int kGapBeforePrint = 8;
constexpr int kTouching = 4; // pixels between controls that belong together
constexpr char kHomeProperty[] = "toolbarHome";

// A run of toolbar controls that moves as one: a frame with the controls
// standing in it, or a control on its own. Positions are relative to the
// block's left edge.
struct ToolbarBlock
{
    int homeLeft = 0;
    int homeRight = 0; // one past
    int width = 0;     // grown for captions longer than the form's boxes
    std::vector<std::pair<QWidget *, QRect>> places;
};

// Where the form put a control: the geometry it had when the window was
// first shown (or, for one added later, when first placed). Until then the
// window is still being built and every control stands where it was put.
QRect HomeOf(QWidget *control)
{
    const QVariant home = control->property(kHomeProperty);
    if (home.isValid())
        return home.toRect();
    if (control->window()->isVisible())
        control->setProperty(kHomeProperty, control->geometry());
    return control->geometry();
}

// A caption (in another language, say) wider than its box widens the box.
int GrownWidth(QWidget *control, const QRect &home)
{
    if (qobject_cast<QLabel *>(control) || qobject_cast<QCheckBox *>(control))
        return std::max(home.width(), control->sizeHint().width());
    return home.width();
}

// The panel's controls, but `pinned`, in blocks from left to right. A frame
// with lines on both sides holds the controls between them; one with a line
// on its left only, those up to the next frame.
std::vector<ToolbarBlock> ToolbarBlocks(QWidget &panel, QWidget *pinned)
{
    std::vector<std::pair<QWidget *, QRect>> controls;
    for (QWidget *child : panel.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child != pinned && !child->isHidden())
            controls.emplace_back(child, HomeOf(child));
    std::stable_sort(controls.begin(), controls.end(),
                     [](const auto &a, const auto &b) { return a.second.x() < b.second.x(); });
    std::vector<std::pair<int, int>> spans; // of the frames, [left, right)
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QVariant edges = controls[i].first->property("separatorEdges");
        if (!edges.isValid())
            continue;
        const QRect &frame = controls[i].second;
        int right = frame.x() + frame.width();
        if (!edges.toString().contains(QLatin1String("right"))) {
            right = std::numeric_limits<int>::max();
            for (std::size_t k = i + 1; k < controls.size(); ++k)
                if (controls[k].first->property("separatorEdges").isValid()) {
                    right = controls[k].second.x();
                    break;
                }
        }
        spans.emplace_back(frame.x(), right);
    }
    std::vector<ToolbarBlock> blocks;
    int openSpan = -1;
    for (const auto &[control, home] : controls) {
        int span = -1;
        for (std::size_t k = 0; k < spans.size(); ++k)
            if (home.x() >= spans[k].first && home.x() < spans[k].second)
                span = int(k);
        // A control outside any frame stays with what it touches (a label
        // with its box); one with room around it is a block of its own.
        const bool joins = !blocks.empty()
            && (span >= 0 ? span == openSpan
                          : !control->property("separatorEdges").isValid() && home.x() - blocks.back().homeRight <= kTouching);
        if (!joins) {
            blocks.emplace_back();
            blocks.back().homeLeft = home.x();
            openSpan = span;
        }
        ToolbarBlock &block = blocks.back();
        block.places.emplace_back(control, home);
        block.homeRight = std::max(block.homeRight, home.x() + home.width());
    }
    // Grown captions push what follows them in the block along, and widen
    // the frame they stand in.
    for (ToolbarBlock &block : blocks) {
        int extra = 0;
        int frameExtra = 0;
        QRect *frame = nullptr;
        int frameRight = 0;
        for (auto &[control, place] : block.places) {
            const int grown = GrownWidth(control, place);
            const bool inFrame = frame && place.x() < frameRight;
            place.moveLeft(place.x() - block.homeLeft + extra);
            if (control->property("separatorEdges").isValid() && !frame) {
                frame = &place;
                frameRight = place.x() + block.homeLeft + place.width();
            } else {
                extra += grown - place.width();
                if (inFrame)
                    frameExtra += grown - place.width();
            }
            place.setWidth(grown);
        }
        if (frame)
            frame->setWidth(frame->width() + frameExtra);
        block.width = block.homeRight - block.homeLeft + extra;
    }
    return blocks;
}

} // namespace

int MainWindow::toolbarFitWidth() const
{
    const std::vector<ToolbarBlock> blocks = ToolbarBlocks(*ui->toolbarPanel, ui->printButton);
    int right = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i)
        right = i == 0 ? blocks[i].homeLeft + blocks[i].width
                       : right + std::max(0, blocks[i].homeLeft - blocks[i - 1].homeRight) + blocks[i].width;
    return right + kGapBeforePrint + ui->printButton->width() + m_printRightGap;
}

// At the form's width every control stands where the form puts it, the
// print button at the right edge. Narrower, the blocks that no longer fit
// go on to further rows, so that every command stays in view; only a window
// narrower than the widest block scrolls.
void MainWindow::placeToolbarControls()
{
    QWidget &panel = *ui->toolbarPanel;
    if (!isVisible())
        return; // placed when shown, once every control is in
    const std::vector<ToolbarBlock> blocks = ToolbarBlocks(panel, ui->printButton);
    if (blocks.empty())
        return;
    const int printRoom = kGapBeforePrint + ui->printButton->width() + m_printRightGap;
    const int rowStart = blocks.front().homeLeft;
    int narrowest = rowStart + blocks.front().width + printRoom;
    for (const ToolbarBlock &block : blocks)
        narrowest = std::max(narrowest, rowStart + block.width + m_printRightGap);
    panel.setMinimumWidth(narrowest);

    const int width = std::max(panel.width(), narrowest);
    int row = 0;
    int right = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const ToolbarBlock &block = blocks[i];
        int left = i == 0 ? rowStart : right + std::max(0, block.homeLeft - blocks[i - 1].homeRight);
        const int limit = width - (row == 0 ? printRoom : m_printRightGap);
        if (i > 0 && left + block.width > limit && left > rowStart) {
            ++row;
            left = rowStart;
        }
        for (const auto &[control, place] : block.places)
            control->setGeometry(place.translated(left, row * m_toolbarRowHeight));
        right = left + block.width;
    }
    QRect print = HomeOf(ui->printButton);
    print.moveRight(width - 1 - m_printRightGap);
    ui->printButton->setGeometry(print);

    const int height = (row + 1) * m_toolbarRowHeight;
    if (panel.height() != height || panel.minimumHeight() != height)
        panel.setFixedHeight(height);
    const QScrollBar *bar = m_toolbarScroller->horizontalScrollBar();
    m_toolbarScroller->setFixedHeight(height + (bar->isVisibleTo(m_toolbarScroller) ? bar->sizeHint().height() : 0));
}

namespace {

QString WithShortcut(const QString &text, const QKeySequence &key)
{
    return QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText));
}

} // namespace

QAction *MainWindow::addCommand(const char *name, const QString &text, const QList<QKeySequence> &keys,
                                std::function<void()> handler)
{
    auto *action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    action->setToolTip(keys.isEmpty() ? text : WithShortcut(text, keys.front()));
    addAction(action); // the shortcuts work wherever the focus is in the window
    if (handler)
        connect(action, &QAction::triggered, this, Guarded(std::move(handler)));
    return action;
}

QAction *MainWindow::command(const char *name) const
{
    return findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

void MainWindow::createCommands()
{
    const auto ctrl = [](Qt::Key key, Qt::KeyboardModifiers more = {}) {
        return QKeySequence(QKeyCombination(Qt::ControlModifier | more, key));
    };
    const auto onButton = [](QToolButton *button, QAction *action) {
        action->setIcon(button->icon());
        button->setDefaultAction(action);
    };
    const auto onPushButton = [](QPushButton *button, QAction *action) {
        action->setIcon(button->icon());
        button->setToolTip(action->toolTip());
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    };

    onPushButton(ui->newQuestionsButton, addCommand("newQuestionsAction", tr("开始出题"), {ctrl(Qt::Key_N)},
                                                    [this] { openQuestionTypeDialog(); }));
    onPushButton(ui->printButton, addCommand("printAction", tr("打印"), {ctrl(Qt::Key_P)}, [this] { printWorksheet(); }));
    onButton(ui->widerRowsButton, addCommand("widerRowsAction", tr("加大行距"), {},
                                             [this] { changeRowSpacing(report::RowSpacing::Wider); }));
    onButton(ui->narrowerRowsButton, addCommand("narrowerRowsAction", tr("减小行距"), {},
                                                [this] { changeRowSpacing(report::RowSpacing::Narrower); }));
    onButton(ui->zoomInButton, addCommand("zoomInAction", tr("放大"), {ctrl(Qt::Key_Plus), ctrl(Qt::Key_Equal)},
                                          [this] { zoomIn(); }));
    onButton(ui->actualSizeButton, addCommand("actualSizeAction", QStringLiteral("100%"), {ctrl(Qt::Key_0)},
                                              [this] { zoomToActualSize(); }));
    onButton(ui->zoomOutButton, addCommand("zoomOutAction", tr("缩小"), {ctrl(Qt::Key_Minus)}, [this] { zoomOut(); }));
    addCommand("fitPageAction", tr("整页"), {ctrl(Qt::Key_3)}, [this] { zoomToFitPage(); })
        ->setIcon(QIcon(QStringLiteral(":/icons/fitpage.svg")));
    addCommand("fitWidthAction", tr("适合宽度"), {ctrl(Qt::Key_2)}, [this] { zoomToFitWidth(); })
        ->setIcon(QIcon(QStringLiteral(":/icons/fitwidth.svg")));
    addCommand("refreshAction", tr("刷新"), {QKeySequence(Qt::Key_F5)}, [this] { refreshWorksheet(); });

    // The button asks for the file each time; Ctrl+S writes to the last one.
    QAction *exportAs = addCommand("exportAsAction", tr("导出"), {ctrl(Qt::Key_S, Qt::ShiftModifier)},
                                   [this] { exportWorksheet(); });
    QAction *exportAgainAction = addCommand("exportAction", tr("导出"), {ctrl(Qt::Key_S)}, [this] { exportAgain(); });
    onButton(ui->exportButton, exportAs);
    exportAs->setToolTip(tr("导出 (%1；%2 按上次的文件名和类型再次导出)")
                             .arg(exportAs->shortcut().toString(QKeySequence::NativeText),
                                  exportAgainAction->shortcut().toString(QKeySequence::NativeText)));

    QAction *answers = addCommand("answerKeyAction", ui->answerKeyCheck->text(), {ctrl(Qt::Key_D)}, {});
    answers->setCheckable(true);
    answers->setToolTip(WithShortcut(ui->answerKeyCheck->toolTip(), answers->shortcut()));
    ui->answerKeyCheck->setToolTip(answers->toolTip());
    connect(answers, &QAction::toggled, ui->answerKeyCheck, &QCheckBox::setChecked);
    connect(ui->answerKeyCheck, &QCheckBox::toggled, answers, &QAction::setChecked);

    // The preview's menu holds every zoom command.
    ui->preview->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const char *name : {"zoomInAction", "zoomOutAction", "actualSizeAction", "fitPageAction", "fitWidthAction"})
        ui->preview->addAction(command(name));
}

// The two zoom commands of our own sit beside the zoom pane, where the
// toolbar's places are all taken.
void MainWindow::addFitZoomButtons()
{
    for (const char *name : {"fitPageAction", "fitWidthAction"}) {
        auto *button = new QToolButton(ui->statusBar);
        button->setObjectName(QString::fromLatin1(name).replace(QLatin1String("Action"), QLatin1String("Button")));
        button->setAutoRaise(true);
        button->setIconSize(QSize(14, 14));
        button->setFont(ui->totalsLabel->font());
        button->setDefaultAction(command(name));
        button->setFixedSize(std::max(19, button->sizeHint().width()), 19);
        ui->statusBar->addPermanentWidget(button);
    }
    ui->statusBar->addPermanentWidget(ui->zoomLabel); // at the right edge
}

bool MainWindow::listIsEmpty() const
{
    return !m_list || report::WorksheetIsEmpty(*m_list);
}

report::WorksheetSettings MainWindow::worksheetSettings() const
{
    report::WorksheetSettings settings;
    settings.columns = m_askedColumns;
    settings.fontFamily = ui->fontCombo->family();
    settings.fontSize = ui->fontSizeSpin->value();
    settings.answerPages = !ui->answerKeyCheck->isChecked() ? report::AnswerPages::None
        : m_answersOnly->isChecked()                        ? report::AnswerPages::Only
                                                            : report::AnswerPages::AfterQuestions;
    settings.answerPlace = m_answersAfterEach->isChecked() ? report::AnswerPlace::AfterEachSheet
                                                           : report::AnswerPlace::AtEnd;
    return settings;
}

void MainWindow::openQuestionTypeDialog()
{
    if (!m_list || isWorking())
        return;
    QuestionTypeDialog *opened = nullptr;
    QuestionTypeDialog dialog([this, &opened](QuestionList &&questions) {
        // A preset chosen in the dialog brings its layout and class with the batch.
        if (const auto chosen = opened->chosenLayout()) {
            applyToolbarLayout(chosen->layout, chosen->rowSpacing);
            takeClassSetup(chosen->classSet);
        }
        takeQuestions(std::move(questions));
    }, this);
    opened = &dialog;
    dialog.setToolbarLayout(worksheetSettings(), rowSpacingClicks());
    dialog.setClassSetup(m_class);
    dialog.usePresets(m_presets);
    dialog.setRecipeHandler([this](const SheetRecipe &recipe, std::uint32_t seed) { setSheetRecipe(recipe, seed); });
    dialog.exec();
}

// The window owns the list: a finished batch hands its questions over here.
void MainWindow::takeQuestions(QuestionList &&questions)
{
    if (!m_list)
        return;
    m_list->swap(questions);
    refreshAfterBatch();
    if (!m_list->isEmpty())
        ui->preview->setFocus(); // the page keys browse the new sheet at once
}

void MainWindow::applyDefaultPreset()
{
    std::vector<presets::PresetFileProblem> problems;
    const QString name = m_presets.defaultName(&problems);
    QStringList messages;
    for (const presets::PresetFileProblem &problem : problems)
        messages << problem.message();
    if (!name.isEmpty()) {
        try {
            const presets::Preset preset = m_presets.load(name);
            applyToolbarLayout(preset.layout, preset.rowSpacing);
        } catch (const UserError &error) {
            messages << tr("默认方案“%1”没有用上：%2").arg(name, error.message());
        }
    }
    if (!messages.isEmpty())
        ShowErrorBox(messages.join(QLatin1Char('\n')));
}

namespace {

double RowHeight(const report::Worksheet &worksheet)
{
    const report::TemplateBand *band = worksheet.questionBand();
    return band ? band->height : 0;
}

} // namespace

int MainWindow::rowSpacingClicks() const
{
    static const double templateHeight = RowHeight(report::Worksheet());
    return int(std::lround((RowHeight(m_worksheet) - templateHeight) / report::kRowSpacingStep));
}

void MainWindow::applyToolbarLayout(const report::WorksheetSettings &layout, int rowSpacing)
{
    {
        const QSignalBlocker font(ui->fontCombo), size(ui->fontSizeSpin), columns(ui->columnsSpin),
            answers(ui->answerKeyCheck);
        ui->fontCombo->setFamily(layout.fontFamily);
        ui->fontSizeSpin->setValue(layout.fontSize);
        ui->columnsSpin->setValue(layout.columns);
        m_askedColumns = ui->columnsSpin->value();
        ui->answerKeyCheck->setChecked(layout.answerPages != report::AnswerPages::None);
        (layout.answerPages == report::AnswerPages::Only             ? m_answersOnly
         : layout.answerPlace == report::AnswerPlace::AfterEachSheet ? m_answersAfterEach
                                                                     : m_answersAtEnd)
            ->setChecked(true);
    }
    showAnswerPlace();
    // No narrower than the rows take in the new font.
    const report::WorksheetSettings settings = worksheetSettings();
    const int clicks = std::max(rowSpacing - rowSpacingClicks(), m_worksheet.leastRowSpacing(settings));
    if (clicks != 0)
        m_worksheet.stepRowSpacing(clicks, settings);
}

void MainWindow::refreshWorksheet()
{
    refreshWith(std::nullopt);
}

void MainWindow::refreshWith(std::optional<report::RowSpacing> change)
{
    if (listIsEmpty())
        return;
    if (isWorking()) {
        // Settings changed during the work take effect when it is done; a
        // row-spacing step is not queued, as the user sees it did nothing.
        if (!change)
            m_refreshDue = true;
        return;
    }
    if (showsClassSet()) {
        refreshClassSet(change);
        return;
    }
    if (m_list->count() >= m_backgroundRefreshLines) {
        refreshInWorker(change);
        return;
    }
    const auto result = change ? m_worksheet.changeRowSpacing(*m_list, *change, worksheetSettings())
                               : m_worksheet.refresh(*m_list, worksheetSettings());
    if (result)
        showPrepared(*result);
}

// The worker lays out a copy of the template; the window takes the copy and
// the pages only when it has finished, so a cancelled or failed refresh
// leaves the preview, the totals and the row height as they were. The list
// is only read: no batch runs while the work does, and closing the window
// waits for the worker.
void MainWindow::refreshInWorker(std::optional<report::RowSpacing> change)
{
    auto sheet = std::make_shared<report::Worksheet>(m_worksheet);
    auto result = std::make_shared<std::optional<report::RefreshResult>>();
    const QuestionList *list = m_list.get();
    const report::WorksheetSettings settings = worksheetSettings();
    m_work.start(
        tr("正在排版"),
        [](long long done, long long total) { return tr("已排 %1 题,共 %2 题").arg(done).arg(total); },
        [sheet, result, list, settings, change](WorkProgress &progress) {
            const report::RefreshProgress step = [&progress](long long done, long long total) {
                return progress.report(done, total);
            };
            *result = change ? sheet->changeRowSpacing(*list, *change, settings, step)
                             : sheet->refresh(*list, settings, step);
        },
        [this, sheet, result](LongWork::Outcome outcome, std::exception_ptr error) {
            if (outcome == LongWork::Outcome::Failed) {
                ShowErrorBox(MessageOfException(error));
            } else if (outcome == LongWork::Outcome::Done && *result) {
                m_worksheet = std::move(*sheet);
                showPrepared(**result);
            }
        });
}

// A drop-down arrow right of 附答案: the check box says whether there are
// answer pages, the menu where they go.
void MainWindow::addAnswerPlaceControl()
{
    auto *menu = new QMenu(this);
    auto *places = new QActionGroup(menu);
    const auto addPlace = [&](const QString &text, const QString &tip) {
        QAction *action = menu->addAction(text);
        action->setCheckable(true);
        action->setToolTip(tip);
        places->addAction(action);
        return action;
    };
    m_answersAfterEach = addPlace(tr("每份之后"), tr("每份卷子后面紧跟它的答案, 双面打印时答案在卷子背面"));
    m_answersAtEnd = addPlace(tr("全部放在最后"), tr("先印所有卷子, 再按同样的顺序印所有答案"));
    m_answersOnly = addPlace(tr("只印答案"), tr("只印答案页, 不印题目"));
    menu->setToolTipsVisible(true);
    m_answersAtEnd->setChecked(true);
    // Choosing a place asks for the answers too.
    connect(places, &QActionGroup::triggered, this, Guarded([this] {
                showAnswerPlace();
                if (ui->answerKeyCheck->isChecked())
                    refreshWorksheet();
                else
                    ui->answerKeyCheck->setChecked(true); // refreshes
            }));

    m_answerPlaceButton = new QToolButton(ui->toolbarPanel);
    m_answerPlaceButton->setObjectName(QStringLiteral("answerPlaceButton"));
    m_answerPlaceButton->setArrowType(Qt::DownArrow);
    m_answerPlaceButton->setAutoRaise(true);
    m_answerPlaceButton->setPopupMode(QToolButton::InstantPopup);
    m_answerPlaceButton->setMenu(menu);
    // The arrow is drawn by the button; the menu's own indicator would double it.
    m_answerPlaceButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    // Right after the box's caption. The box closes up to the zoom frame to
    // make room: at the form's width the print button must keep its place.
    constexpr int kGapAfterFrame = 3;
    constexpr int kArrowWidth = 10;
    QRect answers = ui->answerKeyCheck->geometry();
    answers.setLeft(std::min(answers.left(), ui->zoomFrame->geometry().right() + 1 + kGapAfterFrame));
    answers.setWidth(ui->answerKeyCheck->sizeHint().width());
    ui->answerKeyCheck->setGeometry(answers);
    m_answerPlaceButton->setGeometry(answers.right() + 1, answers.top() - 2, kArrowWidth, answers.height() + 4);
    showAnswerPlace();
}

void MainWindow::showAnswerPlace()
{
    const QAction *chosen = m_answersOnly->isChecked() ? m_answersOnly
        : m_answersAfterEach->isChecked()             ? m_answersAfterEach
                                                      : m_answersAtEnd;
    m_answerPlaceButton->setToolTip(tr("答案位置: %1").arg(chosen->text()));
}

// The class controls, in a block of their own beside 附答案.
void MainWindow::addClassSetControls()
{
    const QRect answers = ui->answerKeyCheck->geometry().united(m_answerPlaceButton->geometry());
    m_printCodeCheck = new QCheckBox(tr("印卷号"), ui->toolbarPanel);
    m_printCodeCheck->setObjectName(QStringLiteral("printCodeCheck"));
    m_printCodeCheck->setToolTip(tr("在每页页脚左边印卷号, 凭卷号可以重出这一份"));
    // Close up to their neighbours: at the form's width the print button must
    // keep its place, and the toolbar has only a few pixels to spare.
    m_printCodeCheck->setGeometry(answers.right() + 1, answers.top(), m_printCodeCheck->sizeHint().width(),
                                  answers.height());
    // An icon, as the export and zoom commands: the toolbar has no room for a caption.
    m_classSetButton = new QToolButton(ui->toolbarPanel);
    m_classSetButton->setObjectName(QStringLiteral("classSetButton"));
    m_classSetButton->setText(tr("班级"));
    m_classSetButton->setToolTip(tr("班级: 为全班出卷, 按份数或名单, 每份题目不同"));
    m_classSetButton->setIcon(QIcon(QStringLiteral(":/icons/class.svg")));
    m_classSetButton->setIconSize(ui->exportButton->iconSize());
    m_classSetButton->setAutoRaise(true);
    const QRect exportArea = ui->exportButton->geometry();
    m_classSetButton->setGeometry(m_printCodeCheck->geometry().right() + 1, exportArea.top(), exportArea.width() - 1,
                                  exportArea.height());
    connect(m_classSetButton, &QToolButton::clicked, this, Guarded([this] { openClassSetDialog(); }));
    connect(m_printCodeCheck, &QCheckBox::toggled, this, Guarded([this] {
                m_class.printCode = m_printCodeCheck->isChecked();
                refreshWorksheet();
            }));
}

void MainWindow::openClassSetDialog()
{
    if (isWorking())
        return;
    ClassSetDialog dialog(m_class, this);
    if (dialog.exec() == QDialog::Accepted)
        setClassSetup(dialog.setup());
}

void MainWindow::setClassSetup(const ClassSetup &setup)
{
    takeClassSetup(setup);
    refreshWorksheet(); // the set, or the single sheet again
}

void MainWindow::takeClassSetup(const ClassSetup &setup)
{
    m_class = setup;
    {
        const QSignalBlocker quiet(m_printCodeCheck);
        m_printCodeCheck->setChecked(setup.printCode);
    }
    if (int(m_otherVariants.size()) > m_class.variants() - 1)
        m_otherVariants.resize(std::size_t(m_class.variants() - 1));
}

void MainWindow::setSheetRecipe(const SheetRecipe &recipe, std::uint32_t seed)
{
    m_recipe = recipe;
    m_masterSeed = seed;
    m_otherVariants.clear();
}

bool MainWindow::showsClassSet() const
{
    return m_recipe && (m_class.isSet() || m_class.printCode);
}

// A class set laid out: the sheets drawn for it beyond those the window
// had, and the pages; no result when the row spacing could not step or the
// work was cancelled.
struct LaidOutSet
{
    std::vector<QuestionList> drawn;
    std::optional<report::SetRefreshResult> result;
    report::AnswerPlace answerPlace = report::AnswerPlace::AtEnd;
};

namespace {

// Draws the set's missing sheets and lays every sheet out on `sheet`. Reads
// the window's lists only, so that it can run in a worker.
void LayOutSet(report::Worksheet &sheet, LaidOutSet &out, const QuestionList &first,
               const std::vector<QuestionList> &others, const SheetRecipe &recipe, std::uint32_t masterSeed,
               const ClassSetup &setup, const report::WorksheetSettings &settings,
               std::optional<report::RowSpacing> change, const report::RefreshProgress &progress = {})
{
    if (change && !sheet.stepRowSpacing(*change == report::RowSpacing::Wider ? 1 : -1, settings))
        return;
    const int count = setup.variants();
    const std::size_t had = std::min(others.size(), std::size_t(count - 1));
    out.drawn.resize(std::size_t(count - 1) - had);
    const BatchProgress stillWanted = [&progress](long long, long long) { return !progress || progress(0, 0); };
    for (std::size_t k = 0; k < out.drawn.size(); ++k)
        if (RunSheetRecipe(out.drawn[k], recipe, VariantSeed(masterSeed, int(had + k) + 1), stillWanted).cancelled())
            return;
    std::vector<report::SetVariant> variants;
    for (int k = 0; k < count; ++k) {
        report::SetVariant variant;
        const std::size_t other = std::size_t(k - 1);
        variant.list = k == 0 ? &first : other < had ? &others[other] : &out.drawn[other - had];
        if (k < setup.names.size())
            variant.stamp.name = setup.names[k];
        variant.stamp.code = SheetCode(recipe, VariantSeed(masterSeed, k));
        variant.stamp.codeInHeader = settings.answerPages == report::AnswerPages::Only;
        variants.push_back(std::move(variant));
    }
    report::SetRefreshResult result = report::RefreshSet(sheet, variants, settings, progress);
    if (progress && !progress(result.questions, result.questions))
        return; // cancelled: some sheets may be missing
    out.result = std::move(result);
    out.answerPlace = settings.answerPlace;
}

} // namespace

// Every sheet of the set laid out as a single sheet. The first is the list
// the batch drew; the others are drawn from their own seeds when first
// needed. A set as long as a list the window would lay out in a worker goes
// there too.
void MainWindow::refreshClassSet(std::optional<report::RowSpacing> change)
{
    const report::WorksheetSettings settings = worksheetSettings();
    if (qint64(m_list->count()) * m_class.variants() < m_backgroundRefreshLines) {
        LaidOutSet out;
        LayOutSet(m_worksheet, out, *m_list, m_otherVariants, *m_recipe, m_masterSeed, m_class, settings, change);
        showClassSet(out);
        return;
    }
    // As refreshInWorker: the window takes the worker's sheet, its drawn
    // lists and its pages only once it is done.
    auto sheet = std::make_shared<report::Worksheet>(m_worksheet);
    auto out = std::make_shared<LaidOutSet>();
    m_work.start(
        tr("正在排版"),
        [](long long done, long long total) {
            return total > 0 ? tr("已排 %1 题,共 %2 题").arg(done).arg(total) : tr("正在出题");
        },
        [sheet, out, list = m_list.get(), others = &m_otherVariants, recipe = *m_recipe, seed = m_masterSeed,
         setup = m_class, settings, change](WorkProgress &progress) {
            const report::RefreshProgress step = [&progress](long long done, long long total) {
                return progress.report(done, total);
            };
            LayOutSet(*sheet, *out, *list, *others, recipe, seed, setup, settings, change, step);
        },
        [this, sheet, out](LongWork::Outcome outcome, std::exception_ptr error) {
            if (outcome == LongWork::Outcome::Failed) {
                ShowErrorBox(MessageOfException(error));
            } else if (outcome == LongWork::Outcome::Done && out->result) {
                m_worksheet = std::move(*sheet);
                showClassSet(*out);
            }
        });
}

void MainWindow::showClassSet(LaidOutSet &out)
{
    if (!out.result)
        return;
    m_otherVariants.insert(m_otherVariants.end(), std::make_move_iterator(out.drawn.begin()),
                           std::make_move_iterator(out.drawn.end()));
    report::SetRefreshResult &set = *out.result;
    const auto pages = std::make_shared<const report::PreparedReport>(
        report::JoinSetPages(std::move(set.variants), set.questionPages, out.answerPlace));
    m_worksheet.setPreparedPages(pages);
    ui->zoomLabel->setText(report::ZoomPaneText(ui->preview->zoom()));
    ui->preview->setPages(pages);
    // Counted here, so that one sheet is not "1 sheets" in English.
    ui->totalsLabel->setText(m_class.isSet() ? tr("%n 份, 总题量: %1 题, 总页数: %2 页", nullptr, m_class.variants())
                                                   .arg(set.questions)
                                                   .arg(set.totalPages)
                                             : report::TotalsText(set.questions, set.totalPages));
    showLayoutNote(set.fit);
    if (!set.shortenedNames.isEmpty()) {
        const QString shortened = tr("名字太长, 已缩短: %1").arg(set.shortenedNames.join(QStringLiteral(", ")));
        m_layoutNote->setParts(m_layoutNote->parts() + QStringList{shortened});
        m_layoutNote->show();
    }
}

void MainWindow::workFinished()
{
    if (!m_refreshDue)
        return;
    m_refreshDue = false;
    refreshWorksheet();
}

void MainWindow::refreshAfterBatch()
{
    if (!listIsEmpty()) {
        refreshWorksheet();
        return;
    }
    m_worksheet.clearPages();
    ui->preview->clear();
    m_layoutNote->setParts({});
    m_layoutNote->hide();
    showColumnsInUse(nullptr);
    ui->totalsLabel->setText(tr("请先出题"));
}

void MainWindow::changeRowSpacing(report::RowSpacing change)
{
    refreshWith(change);
}

void MainWindow::showPrepared(const report::RefreshResult &result)
{
    ui->zoomLabel->setText(report::ZoomPaneText(ui->preview->zoom()));
    ui->preview->setPages(result.pages);
    showTotals(result.totalPages);
    showLayoutNote(result.fit);
}

// Told beside the totals, without a box in the way: the sheet is usable as
// it is, and the user may well keep it. What changed comes first; the
// remedies follow where the status bar has room, and in the tool tip.
void MainWindow::showLayoutNote(const report::LayoutFit &fit)
{
    showColumnsInUse(&fit);
    if (!fit.steppedIn()) {
        m_layoutNote->setParts({});
        m_layoutNote->hide();
        return;
    }
    QStringList parts;
    if (fit.columns != fit.requestedColumns)
        parts << tr("最长的题放不下 %1 列, 已改为 %2 列").arg(fit.requestedColumns).arg(fit.columns);
    if (fit.shrunkQuestions > 0) {
        parts << tr("%n 道题的字号已缩小 (最小 %1 磅)", nullptr, fit.shrunkQuestions).arg(fit.smallestPoints);
        // Only remedies the user can still take: fewer columns than the box
        // shows, or a smaller size when not even one column holds them.
        if (fit.columnsAtFullSize > 0 && fit.columnsAtFullSize < fit.columns)
            parts << tr("设为 %1 列可用原字号").arg(fit.columnsAtFullSize);
        else if (fit.columnsAtFullSize == 0)
            parts << tr("字号设为 %1 可不缩小").arg(std::max(1, fit.smallestPoints));
    }
    // Only the advanced batch has operators to take away.
    if (m_recipe && m_recipe->mode == SheetRecipe::Mode::Advanced)
        parts << tr("可减少运算符");
    m_layoutNote->setParts(parts);
    m_layoutNote->show();
}

void MainWindow::showColumnsInUse(const report::LayoutFit *fit)
{
    const bool narrowed = fit && fit->columns != fit->requestedColumns;
    const QSignalBlocker quiet(ui->columnsSpin);
    ui->columnsSpin->setValue(narrowed ? fit->columns : m_askedColumns);
    ui->columnsSpin->setToolTip(narrowed ? tr("设了 %1 列; 最长的题放不下, 现排 %2 列")
                                               .arg(fit->requestedColumns)
                                               .arg(fit->columns)
                                         : QString());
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

void MainWindow::zoomToFitPage()
{
    if (listIsEmpty() || ui->preview->pageCount() == 0)
        return;
    const int page = ui->preview->currentPage();
    // Twice: the first step may show or hide a scroll bar, which changes the room.
    for (int i = 0; i < 2; ++i)
        showZoom(ui->preview->fitPageZoom());
    ui->preview->showPage(page);
}

void MainWindow::zoomToFitWidth()
{
    if (listIsEmpty() || ui->preview->pageCount() == 0)
        return;
    for (int i = 0; i < 2; ++i)
        showZoom(ui->preview->fitWidthZoom());
}

int MainWindow::currentPreviewPage() const
{
    const QVector<int> shown = ui->preview->pagesInView();
    return shown.isEmpty() ? 1 : shown.front() + 1;
}

namespace {

// Prints through a temporary file beside the printer's output file, if it
// prints to one, that takes the target's place only once every page is in:
// a cancelled or failed print leaves an existing file as it was.
void printToFileSafely(const report::PreparedReport &pages, QPrinter &printer, int currentPage,
                       WorkProgress &progress)
{
    const auto step = [&progress](int sent, int total) { return progress.report(sent, total); };
    const QString target = printer.outputFileName();
    if (target.isEmpty()) {
        report::printReport(pages, printer, currentPage, step);
        return;
    }
    const QFileInfo info(target);
    QTemporaryFile temporary(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.pdf").arg(info.fileName())));
    if (!temporary.open())
        throw UserError(QCoreApplication::translate("numerelle::ui::MainWindow", "无法完成打印到文件“%1”。").arg(target));
    temporary.close();
    const QPrinter::OutputFormat format = printer.outputFormat();
    printer.setOutputFileName(temporary.fileName());
    printer.setOutputFormat(format);
    try {
        report::printReport(pages, printer, currentPage, step);
    } catch (...) {
        printer.setOutputFileName(target);
        throw;
    }
    printer.setOutputFileName(target);
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        throw UserError(QCoreApplication::translate("numerelle::ui::MainWindow", "无法完成打印到文件“%1”。").arg(target));
    temporary.setAutoRemove(false); // renamed: nothing left to remove
}

} // namespace

// The print dialog stays on the GUI thread, as every dialog must; the pages
// are then painted onto the printer in a worker, which QPainter allows for
// printers, while the window goes on being served.
void MainWindow::printWorksheet()
{
    if (listIsEmpty() || isWorking())
        return;
    // The pages the preview shows, as they are: printing never prepares anew.
    const auto pages = m_worksheet.preparedPages();
    if (!pages || pages->isEmpty())
        return;
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    report::setUpPrinter(*printer, *pages);
    if (!m_runPrintDialog(*printer, this))
        return;
    const int currentPage = currentPreviewPage();
    m_work.start(
        tr("正在打印"),
        [](long long done, long long total) { return tr("已打印 %1 页,共 %2 页").arg(done).arg(total); },
        [pages, printer, currentPage](WorkProgress &progress) {
            printToFileSafely(*pages, *printer, currentPage, progress);
        },
        [printer](LongWork::Outcome outcome, std::exception_ptr error) {
            if (outcome == LongWork::Outcome::Failed)
                ShowErrorBox(MessageOfException(error));
        });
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
    if (listIsEmpty() || isWorking())
        return;
    const auto answer = m_chooseSaveFile(this, QString(), ExportDialogFilters());
    if (!answer)
        return;
    // A known extension typed with the name decides the format; any other is
    // replaced by the chosen type's. The dialog then opens with what was written.
    const report::ExportFormat *typed = report::FindExportFormatForPath(answer->fileName);
    const report::ExportFormat &format = typed ? *typed : report::exportFormatForFilter(answer->selectedFilter);
    const SaveChoice choice{report::withExportExtension(answer->fileName, format), report::exportFormatFilter(format)};
    RememberExportChoice(exportDialog(), choice);
    m_lastExport = choice;
    exportTo(choice);
}

void MainWindow::exportAgain()
{
    if (listIsEmpty() || isWorking())
        return;
    if (!m_lastExport) {
        exportWorksheet();
        return;
    }
    exportTo(*m_lastExport);
}

void MainWindow::exportTo(const SaveChoice &choice)
{
    // The registry's formats live as long as the program.
    const report::ExportFormat *format = &report::exportFormatForFilter(choice.selectedFilter);
    const QString path = report::withExportExtension(choice.fileName, *format);
    const auto shown = m_worksheet.preparedPages();
    const auto pages = shown ? shown : std::make_shared<const report::PreparedReport>();
    m_work.start(
        tr("正在导出"),
        [path](long long, long long) { return tr("正在写入“%1”").arg(QDir::toNativeSeparators(path)); },
        [pages, path, format](WorkProgress &progress) {
            report::exportReport(*pages, path, *format, &progress.cancelFlag());
        },
        [this, path](LongWork::Outcome outcome, std::exception_ptr error) {
            // A cancelled export leaves the file and the preview as they
            // were; a failed one is told, and the refresh still follows.
            if (outcome == LongWork::Outcome::Cancelled)
                return;
            if (outcome == LongWork::Outcome::Failed)
                ShowErrorBox(MessageOfException(error));
            refreshWorksheet();
            if (outcome == LongWork::Outcome::Done)
                ui->statusBar->showMessage(tr("已保存到 %1").arg(QDir::toNativeSeparators(path)), kSavedNoteMs);
        });
}

} // namespace numerelle::ui
