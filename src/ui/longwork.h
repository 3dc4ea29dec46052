#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace numerelle::ui {

// What a running piece of work and the window share: how far it has come,
// and whether the user has asked it to stop. Written by the worker, read by
// the window's timer; nothing else crosses the threads.
class WorkProgress
{
public:
    // Notes how far the work has come; false once it should stop.
    bool report(long long done, long long total) noexcept
    {
        m_total.store(total, std::memory_order_relaxed);
        m_done.store(done, std::memory_order_relaxed);
        return !cancelled();
    }
    bool cancelled() const noexcept { return m_cancelled.load(std::memory_order_relaxed); }
    const std::atomic<bool> &cancelFlag() const noexcept { return m_cancelled; }
    void cancel() noexcept { m_cancelled.store(true, std::memory_order_relaxed); }
    long long done() const noexcept { return m_done.load(std::memory_order_relaxed); }
    long long total() const noexcept { return m_total.load(std::memory_order_relaxed); }

private:
    std::atomic<long long> m_done{0};
    std::atomic<long long> m_total{0};
    std::atomic<bool> m_cancelled{false};
};

// Runs one piece of work at a time on a pool thread while the event loop goes
// on. Once the work has run longer than the delay, a modal progress dialog
// with 取消 appears, updated from a timer. The work must touch nothing the
// window uses: it builds its result aside, and the window puts it in place
// in the finishing callback, which runs on the GUI thread. A cancelled or
// abandoned work's result is never put in place.
class LongWork : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { Done, Failed, Cancelled };
    using Work = std::function<void(WorkProgress &progress)>;
    using Finish = std::function<void(Outcome outcome, std::exception_ptr error)>;
    // The dialog's text for the progress so far; total is 0 when unknown.
    using ProgressText = std::function<QString(long long done, long long total)>;

    explicit LongWork(QWidget *dialogParent, int delayMs = 500, int intervalMs = 100);
    // Cancels a running work and waits for it to stop; its result is dropped.
    ~LongWork() override;

    bool isRunning() const { return m_progress != nullptr; }
    // Starts `work`; `finish` follows on the GUI thread once it has ended.
    // Refused (false) while another work runs.
    bool start(const QString &title, ProgressText text, Work work, Finish finish,
               std::function<void()> onCancel = {});
    // Asks the running work to stop; its finish reports Cancelled.
    void cancel();
    // Cancels and waits for the worker to stop, without the finish: for
    // the window that is going away.
    void abandon();
    // How long work runs before the dialog shows, for the next start.
    void setDialogDelay(int ms) { m_delayMs = ms; }
    // The dialog, once shown; null otherwise.
    QProgressDialog *dialog() const { return m_dialog.get(); }

Q_SIGNALS:
    // After the finishing callback has run.
    void finished();

private:
    void showDialog();
    void updateDialog();
    void workEnded();

    QWidget *m_dialogParent;
    int m_delayMs;
    QTimer m_delay;
    QTimer m_update;
    QFutureWatcher<std::exception_ptr> m_watcher;
    std::shared_ptr<WorkProgress> m_progress;
    QString m_title;
    ProgressText m_text;
    Finish m_finish;
    std::function<void()> m_onCancel;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace numerelle::ui
