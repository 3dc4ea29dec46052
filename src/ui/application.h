#pragma once

#include <QApplication>

#include <memory>

namespace numerelle::ui {

// The application object. An exception that escapes an event handler is
// shown in the error box, and the program goes on.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// True when a window system can be reached: a display or a Wayland socket is
// named, or a platform plugin is chosen explicitly.
bool DisplayIsReachable();

enum class NoDisplay
{
    NoneNamed,   // neither DISPLAY nor WAYLAND_DISPLAY is set
    Unreachable, // Qt cannot connect to the one named
};

// Tells on standard error, in the interface language selected, that no window
// can be opened, and how to make a worksheet from the command line instead.
void PrintNoDisplay(NoDisplay why);

class MainWindow;

// Sets up fonts and translations and shows the main window; the icon of the
// other windows follows once the event loop runs, after the first paint.
std::unique_ptr<MainWindow> OpenMainWindow(QApplication &app);

// Opens the main window as above and runs the event loop until it closes.
int RunWindow(int &argc, char **argv);

} // namespace numerelle::ui
