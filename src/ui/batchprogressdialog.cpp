/*
 * Shows the progress of a batch that runs on the calling thread, and lets the user stop it. The
 * batch calls report() through the callback; most of the work there is deciding whether to show or
 * refresh the dialog yet. Each refresh also handles pending events, and its result tells the batch
 * whether to go on.
 */
#include "ui/batchprogressdialog.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace numerelle::ui {

namespace {
constexpr int kScale = 1000; // the dialog's range; totals may exceed an int
}

BatchProgressDialog::BatchProgressDialog(QWidget *parent, int delayMs, int intervalMs)
    : m_parent(parent), m_delayMs(delayMs), m_intervalMs(intervalMs)
{
    // The delay counts from construction, not from the first report.
    m_clock.start();
}

BatchProgressDialog::~BatchProgressDialog() = default;

BatchProgress BatchProgressDialog::callback()
{
    return [this](long long done, long long total) { return report(done, total); };
}

void BatchProgressDialog::show()
{
    m_dialog = std::make_unique<QProgressDialog>(m_parent);
    m_dialog->setWindowTitle(QCoreApplication::translate("BatchProgressDialog", "正在出题"));
    m_dialog->setCancelButtonText(QCoreApplication::translate("BatchProgressDialog", "取消"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // Otherwise the dialog would reset or close itself on reaching its maximum, while the batch
    // may still be reporting.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    // report() has already waited out the delay.
    m_dialog->setMinimumDuration(0);
    m_dialog->setRange(0, kScale);
    m_dialog->show();
}

bool BatchProgressDialog::report(long long done, long long total)
{
    if (m_cancelled)
        return false;
    const qint64 now = m_clock.elapsed();
    if (now < m_delayMs)
        return true;
    if (m_dialog && now - m_lastUpdateMs < m_intervalMs)
        return true;
    if (!m_dialog)
        show();
    m_lastUpdateMs = now;

    if (total > 0) {
        // For example, 250 of 2000 gives 125 of 1000; the bounds keep a done above the total at
        // 1000.
        m_dialog->setValue(int(qBound(0LL, done * kScale / total, (long long)kScale)));
        m_dialog->setLabelText(QCoreApplication::translate("BatchProgressDialog", "已出 %1 题,共 %2 题").arg(done).arg(total));
    } else {
        m_dialog->setLabelText(QCoreApplication::translate("BatchProgressDialog", "已出 %1 题").arg(done));
    }
    // Let the dialog paint and the cancel button be pressed; everything else
    // is shut out by the dialog's modality.
    QCoreApplication::processEvents();
    // Read after the events are handled, so a press on cancel counts in this same call.
    m_cancelled = m_dialog->wasCanceled();
    return !m_cancelled;
}

} // namespace numerelle::ui
