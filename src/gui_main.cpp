// numerelle-gui: the whole program, GUI libraries and all. numerelle hands
// the window and worksheet files over to it; run on its own, it does what
// numerelle does.
#include "cli/commandline.h"
#include "cli/worksheetfile.h"
#include "core/random.h"
#include "i18n/interfacelanguage.h"
#include "ui/application.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    // The configuration folder is numerelle's, whichever program runs.
    QCoreApplication::setApplicationName(QStringLiteral("numerelle"));
    if (argc > 1) {
        numerelle::cli::PaintedWorksheetFiles files;
        return numerelle::cli::RunCommandLine(argc, argv, files);
    }

    // Chosen before the application object exists, which may fail to reach
    // the display: that failure is told in the interface language too.
    numerelle::i18n::SelectInterfaceLanguage(numerelle::i18n::SystemInterfaceLanguage());
    if (!numerelle::ui::DisplayIsReachable()) {
        numerelle::ui::PrintNoDisplay(numerelle::ui::NoDisplay::NoneNamed);
        return 1;
    }
    numerelle::SeedRandomFromClock();
    return numerelle::ui::RunWindow(argc, argv);
}
