/*
 * Shows modal error and information boxes and turns an exception into text for one. Both kinds of
 * box end in ShowBox, which either calls the process-wide hook or blocks on a real box until it is
 * closed.
 */
#include "ui/messageboxes.h"

#include "core/error.h"

#include <QApplication>

#include <new>

namespace numerelle::ui {

namespace {

// A function-local static, so the hook exists from its first use, whichever code asks first.
MessageBoxHook &Hook()
{
    static MessageBoxHook hook;
    return hook;
}

// An open modal dialog comes first, so an error raised inside it appears over it; with no active
// window either, the box has no parent.
QWidget *BoxParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void ShowBox(QWidget *parent, QMessageBox::Icon icon, const QString &text, const QString &informativeText = {})
{
    const QString title = ApplicationBoxTitle();
    if (Hook()) {
        Hook()(icon, title, text, informativeText);
        return;
    }
    // Reached only without a hook; the parent matters here alone and is not passed to a hook.
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setInformativeText(informativeText);
    box.exec();
}

} // namespace

QString ErrorBoxText(const QString &message)
{
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    if (QStringView(u"。！？").contains(message.back()))
        return message;
    return message + QLatin1Char('.');
    return message;
}

QString ApplicationBoxTitle()
{
    // The name on the main window, not the program file's: a teacher who
    // started it from a menu never saw "numerelle-gui".
    return QStringLiteral("Numerelle");
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    Hook() = std::move(hook);
}

void ShowErrorBox(const QString &message)
{
    ShowBox(BoxParent(), QMessageBox::Critical, ErrorBoxText(message));
}

void ShowErrorBox(const QString &message, const QString &informativeText)
{
    ShowBox(BoxParent(), QMessageBox::Critical, ErrorBoxText(message), informativeText);
}

void ShowInformationBox(QWidget *parent, const QString &text)
{
    ShowBox(parent, QMessageBox::Information, text);
}

// Rethrows to sort by type, so the pointer must not be null. bad_alloc is itself a std::exception
// and has to be caught before it.
QString MessageOfException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const UserError &e) {
        return e.message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace numerelle::ui
