#include "cli/commandline.h"
#include "core/random.h"
#include "ui/application.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc > 1)
        return numerelle::cli::RunCommandLine(argc, argv);

    if (!numerelle::ui::DisplayIsReachable()) {
        std::fputs("numerelle: 没有可用的图形显示 (DISPLAY 和 WAYLAND_DISPLAY 均未设置), 无法打开窗口。\n"
                   "在命令行出题: numerelle --simple 1=20,13=30 > 口算.txt  (详见 numerelle --help)\n",
                   stderr);
        return 1;
    }
    numerelle::SeedRandomFromClock();
    return numerelle::ui::RunWindow(argc, argv);
}
