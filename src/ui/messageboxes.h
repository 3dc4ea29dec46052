#pragma once

#include <QMessageBox>
#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace numerelle::ui {

// The message as the error box shows it: a full stop is appended when the
// last character sorts after "." in code order, unless it is a full-width
// stop of its own ("。", "！", "？").
QString ErrorBoxText(const QString &message);

// The caption of the program's message boxes: the program's name as its
// main window shows it, whatever the program file is called.
QString ApplicationBoxTitle();

// Replaces the modal boxes below, so tests can see what would be shown
// without blocking on a box. An empty hook restores the real boxes.
using MessageBoxHook = std::function<void(QMessageBox::Icon icon, const QString &title, const QString &text,
                                          const QString &informativeText)>;
void SetMessageBoxHook(MessageBoxHook hook);

// The application's error box: error icon, OK button, the program's title.
void ShowErrorBox(const QString &message);
// The same with a second line under the message that says what to do.
void ShowErrorBox(const QString &message, const QString &informativeText);

// An information box with the program's title, over the given window.
void ShowInformationBox(QWidget *parent, const QString &text);

// The message of an exception that left a handler.
QString MessageOfException(std::exception_ptr error);

// Wraps a handler so that an exception leaving it ends the handler and is
// shown in the error box; the program goes on with whatever state the
// handler left. Every slot of the windows is connected through this.
template <typename Handler>
auto Guarded(Handler handler)
{
    return [handler]() {
        try {
            handler();
        } catch (...) {
            ShowErrorBox(MessageOfException(std::current_exception()));
        }
    };
}

} // namespace numerelle::ui
