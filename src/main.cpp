#include "cli/commandline.h"
#include "core/random.h"
#include "ui/application.h"

int main(int argc, char **argv)
{
    if (argc > 1)
        return numerelle::cli::RunCommandLine(argc, argv);

    if (!numerelle::ui::DisplayIsReachable()) {
        numerelle::ui::PrintNoDisplay("DISPLAY 和 WAYLAND_DISPLAY 均未设置");
        return 1;
    }
    numerelle::SeedRandomFromClock();
    return numerelle::ui::RunWindow(argc, argv);
}
