#include "ui/application.h"

#include "report/fontsetup.h"
#include "ui/mainwindow.h"
#include "ui/messageboxes.h"
#include "ui/uiresources.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace numerelle::ui {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowErrorBox(MessageOfException(std::current_exception()));
        return false;
    }
}

bool LoadQtTranslations(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

bool DisplayIsReachable()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int RunWindow(int &argc, char **argv)
{
    Application app(argc, argv);
    report::SetUpFonts();
    LoadQtTranslations(app);
    RegisterUiResources();
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/numerelle.svg")));
    TForm3 window;
    window.show();
    return app.exec();
}

} // namespace numerelle::ui
