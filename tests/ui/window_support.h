#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace numerelle::uitest {

// A box that the windows would have shown.
struct ShownBox
{
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QString informativeText;
};

// Catches every error and information box while it lives, so no test blocks
// on one.
class BoxRecorder
{
public:
    BoxRecorder();
    ~BoxRecorder();
    const std::vector<ShownBox> &boxes() const { return m_boxes; }
    void clear() { m_boxes.clear(); }

private:
    std::vector<ShownBox> m_boxes;
};

// Runs `step` from the event loop on the first visible window of type T, once
// one shows up. Used to drive modal dialogs, whose exec() blocks the test.
template <typename T>
void WhenShown(std::function<void(T *)> step)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<T *>(w); window && window->isVisible()) {
                poll->stop();
                poll->deleteLater();
                step(window);
                return;
            }
        }
    });
    poll->start();
}

// Fails the test and closes any modal window left open for longer than the
// limit, so a test that forgot to close a dialog ends instead of hanging.
class ModalWatchdog
{
public:
    explicit ModalWatchdog(int limitMs = 20000);
    ~ModalWatchdog();
    bool fired() const { return m_fired; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_limitMs;
    bool m_fired = false;
};

// Closes every modal window that is open now; true when there was one.
bool CloseOpenModals();

} // namespace numerelle::uitest
