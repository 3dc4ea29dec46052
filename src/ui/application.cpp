/*
 * Starts the graphical program and reports what goes wrong on the way. While the application
 * object is made, a temporary message handler turns Qt's fatal display error into one line on
 * standard error and exit code 1. After that, the fonts, the language and the resources are set up
 * before the main window, and exceptions from event handlers end in an error box.
 */
#include "ui/application.h"

#include "fonts/fontsetup.h"
#include "i18n/interfacelanguage.h"
#include "ui/mainwindow.h"
#include "ui/messageboxes.h"
#include "ui/uiresources.h"

#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace numerelle::ui {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Qt's event loop does not support exceptions passing through it, so they must stop here.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowErrorBox(MessageOfException(std::current_exception()));
        return false;
    }
}

bool DisplayIsReachable()
{
    // Only tells that a variable is set and not empty; whether the connection works shows when Qt
    // tries it.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

void PrintNoDisplay(NoDisplay why)
{
    // Told before the application object exists or while Qt makes it.
    const char *const reason = why == NoDisplay::NoneNamed
                                   ? QT_TRANSLATE_NOOP("NoDisplay", "DISPLAY 和 WAYLAND_DISPLAY 均未设置")
                                   : QT_TRANSLATE_NOOP("NoDisplay", "无法连接到显示");
    // The reason is only marked for translation above; it is translated here on its own and then
    // fills %1.
    const QString text = i18n::TranslatedText("NoDisplay",
                                              QT_TRANSLATE_NOOP("NoDisplay",
                                                                "没有可用的图形显示 (%1), 无法打开窗口。\n"
                                                                "在命令行出题: numerelle --simple 1=20,13=30 > 口算.txt  "
                                                                "(详见 numerelle --help)"))
                             .arg(i18n::TranslatedText("NoDisplay", reason));
    std::fprintf(stderr, "numerelle: %s\n", text.toUtf8().constData());
}

namespace {

// Set by RunWindow(); the startup handler passes other messages on to it.
QtMessageHandler g_previousHandler = nullptr;

// While the application object connects to the window system: a named display
// that cannot be reached makes Qt abort, so the user gets our one line instead
// of the platform plugin's messages.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt would abort once this returned. _Exit ends the process without running destructors on a
    // half-built application.
    if (type == QtFatalMsg) {
        PrintNoDisplay(NoDisplay::Unreachable);
        std::_Exit(1);
    }
    // Compares the first six characters, so "qt.qpa.plugin" and "qt.qpa.xcb" are silenced as well.
    if (context.category && qstrncmp(context.category, "qt.qpa", 6) == 0)
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

std::unique_ptr<MainWindow> OpenMainWindow(QApplication &app)
{
    report::SetUpFonts();
    i18n::SelectInterfaceLanguage(i18n::SystemInterfaceLanguage());
    RegisterUiResources();
    auto window = std::make_unique<MainWindow>();
    window->show();
    // The main window has its own icon; the dialogs take the application's.
    QTimer::singleShot(0, &app, [&app] { app.setWindowIcon(QIcon(QStringLiteral(":/icons/numerelle.svg"))); });
    return window;
}

int RunWindow(int &argc, char **argv)
{
    g_previousHandler = qInstallMessageHandler(StartupMessageHandler);
    Application app(argc, argv);
    // From here on a fatal message no longer means a missing display, so the earlier handler
    // returns.
    qInstallMessageHandler(g_previousHandler);
    // Declared after app, so the window is destroyed before the application object that widgets
    // need.
    const std::unique_ptr<MainWindow> window = OpenMainWindow(app);
    window->applyDefaultPreset();
    return app.exec();
}

} // namespace numerelle::ui
