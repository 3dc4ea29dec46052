#include "ui/longwork.h"

#include <QProgressBar>
#include <QProgressDialog>
#include <QtConcurrent/QtConcurrentRun>

namespace numerelle::ui {

namespace {
constexpr int kScale = 1000; // the dialog's range; totals may exceed an int
}

LongWork::LongWork(QWidget *dialogParent, int delayMs, int intervalMs)
    : m_dialogParent(dialogParent), m_delayMs(delayMs)
{
    m_delay.setSingleShot(true);
    m_update.setInterval(intervalMs);
    connect(&m_delay, &QTimer::timeout, this, [this] { showDialog(); });
    connect(&m_update, &QTimer::timeout, this, [this] { updateDialog(); });
    connect(&m_watcher, &QFutureWatcherBase::finished, this, [this] { workEnded(); });
}

LongWork::~LongWork()
{
    abandon();
}

bool LongWork::start(const QString &title, ProgressText text, Work work, Finish finish,
                     std::function<void()> onCancel)
{
    if (isRunning())
        return false;
    m_progress = std::make_shared<WorkProgress>();
    m_title = title;
    m_text = std::move(text);
    m_finish = std::move(finish);
    m_onCancel = std::move(onCancel);
    // The worker holds the progress too, so an abandoned one never writes
    // into freed memory.
    m_watcher.setFuture(QtConcurrent::run([progress = m_progress, work = std::move(work)]() -> std::exception_ptr {
        try {
            work(*progress);
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }));
    m_delay.start(m_delayMs);
    return true;
}

void LongWork::cancel()
{
    if (!m_progress)
        return;
    m_progress->cancel();
    if (m_onCancel)
        m_onCancel();
}

void LongWork::abandon()
{
    if (!m_progress)
        return;
    cancel();
    m_finish = nullptr;
    m_watcher.disconnect(this);
    m_watcher.waitForFinished();
    m_delay.stop();
    m_update.stop();
    m_dialog.reset();
    m_progress.reset();
}

void LongWork::showDialog()
{
    m_dialog = std::make_unique<QProgressDialog>(m_dialogParent);
    m_dialog->setWindowTitle(m_title);
    m_dialog->setCancelButtonText(tr("取消"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setMinimumDuration(0);
    connect(m_dialog.get(), &QProgressDialog::canceled, this, [this] { cancel(); });
    // Styles that centre the percentage write it over both parts of the bar:
    // dark over the empty part, light over the filled part, whatever the theme.
    if (auto *bar = m_dialog->findChild<QProgressBar *>()) {
        QPalette colours = bar->palette();
        colours.setColor(QPalette::Base, Qt::white);
        colours.setColor(QPalette::Window, Qt::white);
        colours.setColor(QPalette::Text, Qt::black);
        colours.setColor(QPalette::WindowText, Qt::black);
        colours.setColor(QPalette::Highlight, QColor(0x1F, 0x5F, 0xA8));
        colours.setColor(QPalette::HighlightedText, Qt::white);
        bar->setPalette(colours);
    }
    updateDialog();
    m_dialog->show();
    m_update.start();
}

void LongWork::updateDialog()
{
    if (!m_dialog || !m_progress)
        return;
    const long long done = m_progress->done();
    const long long total = m_progress->total();
    if (total > 0) {
        m_dialog->setRange(0, kScale);
        m_dialog->setValue(int(qBound(0LL, done * kScale / total, static_cast<long long>(kScale))));
    } else {
        m_dialog->setRange(0, 0); // busy, without a measure
    }
    if (m_text)
        m_dialog->setLabelText(m_text(done, total));
}

void LongWork::workEnded()
{
    m_delay.stop();
    m_update.stop();
    m_dialog.reset();
    const std::exception_ptr error = m_watcher.result();
    const bool cancelled = m_progress->cancelled();
    m_progress.reset();
    Finish finish = std::move(m_finish);
    m_finish = nullptr;
    m_onCancel = nullptr;
    // A work that was asked to stop counts as cancelled however it ended:
    // the error it may have raised on the way out is the stop itself.
    const Outcome outcome = cancelled ? Outcome::Cancelled : error ? Outcome::Failed : Outcome::Done;
    if (finish)
        finish(outcome, outcome == Outcome::Failed ? error : nullptr);
    Q_EMIT finished();
}

} // namespace numerelle::ui
