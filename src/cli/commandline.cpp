#include "commandline.h"

#include "options.h"
#include "simplemode.h"
#include "textoutput.h"
#include "usage.h"

#include "core/error.h"
#include "core/questionlist.h"
#include "core/random.h"

namespace numerelle::cli {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitOutputFailed = 1;
constexpr int kExitBadUsage = 2;

int ReportError(const QString &message)
{
    WriteText(QStringLiteral("numerelle: %1\n").arg(message), stderr);
    return kExitBadUsage;
}

int WriteOrFail(bool written)
{
    if (written)
        return kExitOk;
    WriteText(QStringLiteral("numerelle: 无法写入标准输出\n"), stderr);
    return kExitOutputFailed;
}

} // namespace

int RunCommandLine(int argc, char **argv)
{
    SeedRandomFromClock();

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    try {
        const CommandLineOptions options = ParseCommandLine(arguments);
        switch (options.action) {
        case CommandLineAction::Usage:
        case CommandLineAction::Help:
            return WriteOrFail(WriteText(UsageText(), stdout));
        case CommandLineAction::Version:
            return WriteOrFail(WriteText(VersionText(), stdout));
        case CommandLineAction::Simple:
            break;
        }

        if (options.seed)
            SeedRandom(*options.seed);
        QuestionList list;
        RunSimpleMode(options, list);
        return WriteOrFail(WriteLines(list, stdout));
    } catch (const UserError &error) {
        return ReportError(error.message());
    }
}

} // namespace numerelle::cli
