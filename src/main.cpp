#include "cli/commandline.h"
#include "core/random.h"
#include "ui/application.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // The configuration folder is named after it, whatever the file is called.
    QCoreApplication::setApplicationName(QStringLiteral("numerelle"));
    if (argc > 1)
        return numerelle::cli::RunCommandLine(argc, argv);

    if (!numerelle::ui::DisplayIsReachable()) {
        numerelle::ui::PrintNoDisplay("DISPLAY 和 WAYLAND_DISPLAY 均未设置");
        return 1;
    }
    numerelle::SeedRandomFromClock();
    return numerelle::ui::RunWindow(argc, argv);
}
