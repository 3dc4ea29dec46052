#include "commandline.h"

#include "advancedmode.h"
#include "argumentbytes.h"
#include "custommode.h"
#include "displaytext.h"
#include "options.h"
#include "simplemode.h"
#include "textoutput.h"
#include "usage.h"
#include "worksheetfiles.h"

#include "core/error.h"
#include "core/questionlist.h"
#include "core/random.h"
#include "i18n/interfacelanguage.h"

#include <QCoreApplication>

#include <exception>
#include <new>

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

int ReportWriteFailure(const QString &message)
{
    WriteText(QStringLiteral("numerelle: %1\n").arg(message), stderr);
    return kExitOutputFailed;
}

int WriteOrFail(bool written)
{
    if (written)
        return kExitOk;
    WriteText(QStringLiteral("numerelle: 无法写入标准输出\n"), stderr);
    return kExitOutputFailed;
}

} // namespace

int RunCommandLine(int argc, char **argv, WorksheetFiles &files)
{
    SeedRandomFromClock();
    // Only a translation needs the application object before the pages do.
    i18n::SelectInterfaceLanguage(i18n::SystemInterfaceLanguage());
    auto translating = i18n::InterfaceLanguage() == i18n::kChinese ? nullptr : files.startApplication();

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << DecodeArgument(argv[i]);

    try {
        const CommandLineOptions options =
            ParseCommandLine(arguments, [&translating, &files](const QString &language) {
                i18n::SelectInterfaceLanguage(language);
                if (language != i18n::kChinese && !translating)
                    translating = files.startApplication();
            });
        // A name that Qt would turn into another name is refused, not used.
        if (options.output && HoldsUndecodableBytes(options.output->path))
            throw UserError(QStringLiteral("文件名不是有效的 UTF-8 文本: \"%1\"")
                                .arg(ShowUndecodableBytes(options.output->path)));
        if (HoldsUndecodableBytes(options.layout.fontFamily))
            throw UserError(QStringLiteral("--font 的字体名不是有效的 UTF-8 文本: \"%1\"")
                                .arg(ShowUndecodableBytes(options.layout.fontFamily)));
        switch (options.action) {
        case CommandLineAction::Usage:
        case CommandLineAction::Help:
            return WriteOrFail(WriteText(UsageText(), stdout));
        case CommandLineAction::Version:
            return WriteOrFail(WriteText(VersionText(), stdout));
        case CommandLineAction::CountOnly:
            return WriteOrFail(WriteText(CustomCountLines(options), stdout));
        case CommandLineAction::Simple:
        case CommandLineAction::Advanced:
        case CommandLineAction::Custom:
            break;
        }

        // Fonts and pages need the application object; the list alone does not.
        std::unique_ptr<QCoreApplication> application;
        if (options.output) {
            application = files.startApplication();
            files.prepare(options);
        }

        // The summary names the seed, so that a sheet made from the clock can
        // be made again.
        const std::uint32_t seed = options.seed ? *options.seed : RandomState();
        SeedRandom(seed);
        QuestionList list;
        BatchOutcome outcome;
        AdvancedBatchStatistics statistics;
        if (options.action == CommandLineAction::Simple)
            RunSimpleMode(options, list);
        else if (options.action == CommandLineAction::Custom)
            outcome = RunCustomMode(options, list);
        else
            outcome = RunAdvancedMode(options, list, statistics);

        // Fewer different questions turned up than were asked for. On standard
        // output the ones found are the answer and the shortfall a remark; a
        // worksheet file short of its questions is written only on request.
        const QString shortfall = outcome.shortfall()
            ? QStringLiteral("在 %1 次尝试中只找到 %2 道符合条件的不同题目, 要求的是 %3 道")
                  .arg(statistics.candidates)
                  .arg(outcome.produced)
                  .arg(outcome.wanted)
            : QString();
        if (!shortfall.isEmpty() && options.output && !options.allowShort)
            return ReportError(shortfall + QStringLiteral("; 没有写入文件 (加 --allow-short 则照样写入)"));

        WrittenWorksheet written;
        if (options.output)
            written = files.write(list, options);
        else if (const int status = WriteOrFail(WriteLines(list, stdout)); status != kExitOk)
            return status;

        if (!shortfall.isEmpty())
            WriteText(QStringLiteral("numerelle: %1\n").arg(shortfall), stderr);
        if (!written.layoutNote.isEmpty())
            WriteText(QStringLiteral("numerelle: %1\n").arg(written.layoutNote), stderr);
        if (options.output)
            WriteText(QStringLiteral("numerelle: %1, 种子 %2, 已写入 %3\n")
                          .arg(written.totals, QString::number(seed), EscapedForLine(options.output->path)),
                      stderr);
        return kExitOk;
    } catch (const WriteFailure &failure) {
        return ReportWriteFailure(failure.message());
    } catch (const UserError &error) {
        return ReportError(error.message());
    } catch (const std::bad_alloc &) {
        return ReportWriteFailure(QStringLiteral("内存不足, 无法完成这份练习 (请减少题量)"));
    } catch (const std::exception &error) {
        return ReportWriteFailure(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace numerelle::cli
