#include "offscreenapplication.h"

#include <QGuiApplication>

namespace numerelle::cli {

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt notes a missing or odd XDG runtime directory while it starts, and a
// line for every face it tries for a script none of them draws (a pupil's
// name in such a script); the command line writes nothing in that folder,
// the sheet is made all the same, and the notes would break its promise of
// one summary line on standard error. Everything else passes on.
void DropRuntimeDirectoryNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: "))
        && (message.contains(QLatin1String("XDG_RUNTIME_DIR")) || message.contains(QLatin1String("runtime directory"))))
        return;
    if ((type == QtWarningMsg || type == QtDebugMsg)
        && message.trimmed().startsWith(QLatin1String("OpenType support missing for ")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

std::unique_ptr<QGuiApplication> StartOffscreenApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(DropRuntimeDirectoryNotes);
    // QGuiApplication keeps references to both and takes out what it reads.
    static char name[] = "numerelle";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char *arguments[4];
    static int count;
    arguments[0] = name;
    arguments[1] = platformOption;
    arguments[2] = platform;
    arguments[3] = nullptr;
    count = 3;
    // The catalogues of the interface language, Qt's own among them (reasons
    // of failed writes), are installed as it is made.
    return std::make_unique<QGuiApplication>(count, arguments);
}

} // namespace numerelle::cli
