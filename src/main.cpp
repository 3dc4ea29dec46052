// numerelle: lists questions on QtCore alone and hands the window and
// worksheet files over to numerelle-gui (handover.h).
#include "handover.h"

#include "cli/commandline.h"
#include "i18n/interfacelanguage.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // The configuration folder is named after it, whatever the file is called.
    QCoreApplication::setApplicationName(QStringLiteral("numerelle"));
    if (argc > 1) {
        numerelle::HandOverWorksheetFiles files(argv);
        return numerelle::cli::RunCommandLine(argc, argv, files);
    }

    // The window is numerelle-gui's; here only its failure to start is told.
    const numerelle::HandOverFailure failure = numerelle::HandOverToGuiProgram(argv);
    numerelle::HandOverWorksheetFiles files(argv);
    numerelle::i18n::SelectInterfaceLanguage(numerelle::i18n::SystemInterfaceLanguage());
    const auto translating = files.startApplication();
    std::fprintf(stderr, "numerelle: %s\n", numerelle::HandOverFailureText(failure).toLocal8Bit().constData());
    return 1;
}
