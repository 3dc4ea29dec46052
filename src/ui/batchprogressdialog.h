#pragma once

#include "core/batch.h"

#include <QElapsedTimer>

#include <memory>

class QProgressDialog;
class QWidget;

namespace numerelle::ui {

// Gives a running batch a way out: once the batch has run longer than the
// delay, a modal progress dialog with a cancel button appears and is updated
// at most once per interval. Lives for one batch.
class BatchProgressDialog
{
public:
    explicit BatchProgressDialog(QWidget *parent, int delayMs = 500, int intervalMs = 100);
    ~BatchProgressDialog();
    BatchProgressDialog(const BatchProgressDialog &) = delete;
    BatchProgressDialog &operator=(const BatchProgressDialog &) = delete;

    // The callback to hand to the batch; valid while this object lives.
    BatchProgress callback();

    // False once the user has cancelled.
    bool report(long long done, long long total);

private:
    void show();

    QWidget *m_parent;
    int m_delayMs;
    int m_intervalMs;
    QElapsedTimer m_clock;
    qint64 m_lastUpdateMs = 0;
    bool m_cancelled = false;
    std::unique_ptr<QProgressDialog> m_dialog;
};

} // namespace numerelle::ui
