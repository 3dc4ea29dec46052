// Starts the main window as the program does (offscreen) and ends at its
// first paint; "bare" does the same with an empty widget, the yardstick.
#include "ui/application.h"
#include "ui/mainwindow.h"

#include <QEvent>
#include <QWidget>
#include <cstring>
#include <memory>

namespace {

class QuitOnFirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            QCoreApplication::exit(0);
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool window = argc > 1 && std::strcmp(argv[1], "window") == 0;
    numerelle::ui::Application app(argc, argv);
    QuitOnFirstPaint quit;
    app.installEventFilter(&quit);
    std::unique_ptr<QWidget> shown;
    if (window) {
        shown = numerelle::ui::OpenMainWindow(app);
    } else {
        shown = std::make_unique<QWidget>();
        shown->show();
    }
    return app.exec();
}
