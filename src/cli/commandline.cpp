/*
 * Runs the program from its arguments to its exit status. The arguments are decoded and parsed,
 * names are checked, and output files are prepared before any question is drawn. Actions that only
 * print or save a preset return early; the others build a recipe, settle the seed, draw every
 * variant, and then write files or list one sheet on standard output. Notes and errors go to
 * standard error. Failures travel as exceptions to the handlers at the end, which choose the
 * status.
 */
#include "commandline.h"

#include "argumentbytes.h"
#include "classsetmode.h"
#include "custommode.h"
#include "displaytext.h"
#include "options.h"
#include "textoutput.h"
#include "usage.h"
#include "worksheetfiles.h"

#include "core/sheetrecipe.h"
#include "core/error.h"
#include "core/questionlist.h"
#include "core/random.h"
#include "i18n/interfacelanguage.h"
#include "presets/presetstore.h"

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <new>
#include <optional>

namespace numerelle::cli {

namespace {

constexpr int kExitOk = 0;
// Also the status for running out of memory and for unexpected exceptions.
constexpr int kExitOutputFailed = 1;
// Returned for refused input in general, including a worksheet that falls short of its questions.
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
    // Standard output has just failed, so the message goes to standard error.
    WriteText(QCoreApplication::translate("CommandLine", "numerelle: 无法写入标准输出\n"), stderr);
    return kExitOutputFailed;
}

// Once the sheet is made: a preset holds the settings of a run that did
// what was asked, never those of one refused or failed.
void SavePreset(const CommandLineOptions &options, const presets::Preset &preset)
{
    QString where;
    try {
        // The option holds either a file of the user's own or a name in the standard store; the
        // message below shows the path that was really used.
        if (NamesPresetFile(options.savePreset)) {
            presets::PresetStore::writeFile(options.savePreset, preset);
            where = options.savePreset;
        } else {
            const presets::PresetStore store = presets::PresetStore::standard();
            store.save(options.savePreset, preset);
            where = store.filePath(options.savePreset);
        }
    } catch (const UserError &error) {
        // Rethrown as a write failure, so that the run ends with status 1 and not with the 2 of a
        // refused option.
        throw WriteFailure(error.message());
    }
    WriteText(QCoreApplication::translate("CommandLine", "numerelle: 方案已保存到 %1\n").arg(EscapedForLine(where)),
              stderr);
}

} // namespace

int RunCommandLine(int argc, char **argv, WorksheetFiles &files)
{
    // Must come before RandomState is read below, which supplies the seed when none is given.
    SeedRandomFromClock();
    // Only a translation needs the application object before the pages do.
    i18n::SelectInterfaceLanguage(i18n::SystemInterfaceLanguage());
    // Declared outside the try block, so that the translation still works when the handlers below
    // build their messages. The texts in the code are Chinese, so that language needs no
    // application object.
    auto translating = i18n::InterfaceLanguage() == i18n::kChinese ? nullptr : files.startApplication();

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << DecodeArgument(argv[i]);

    try {
        // The first callback switches the language while parsing is under way, so errors found
        // later in the arguments already appear in it. Both callbacks start the application only
        // if none is held yet.
        const CommandLineOptions options =
            ParseCommandLine(
                arguments,
                [&translating, &files](const QString &language) {
                    i18n::SelectInterfaceLanguage(language);
                    if (language != i18n::kChinese && !translating)
                        translating = files.startApplication();
                },
                [&translating, &files] {
                    if (!translating)
                        translating = files.startApplication();
                });
        // A name that Qt would turn into another name is refused, not used.
        if (options.output && HoldsUndecodableBytes(options.output->path))
            throw UserError(QCoreApplication::translate("CommandLine", "文件名不是有效的 UTF-8 文本: \"%1\"")
                                .arg(ShowUndecodableBytes(options.output->path)));
        // The font name is checked like the file name above, whether or not a file is to be
        // written.
        if (HoldsUndecodableBytes(options.layout.fontFamily))
            throw UserError(QCoreApplication::translate("CommandLine", "--font 的字体名不是有效的 UTF-8 文本: \"%1\"")
                                .arg(ShowUndecodableBytes(options.layout.fontFamily)));
        // Fonts and pages need the application object; the list alone does
        // not. A program without the painting hands the whole run over here,
        // before anything is saved or made.
        std::unique_ptr<QCoreApplication> application;
        if (options.output) {
            application = files.startApplication();
            // Comes before the drawing, so a problem found here costs no generated questions.
            files.prepare(options);
        }
        // Taken now, so that a roster read for it fails before anything is made.
        const std::optional<presets::Preset> preset =
            options.savePreset.isEmpty() ? std::nullopt : std::optional(PresetOfOptions(options));
        switch (options.action) {
        case CommandLineAction::SavePreset:
            // Relies on a non-empty savePreset, since preset is empty otherwise.
            SavePreset(options, *preset);
            return kExitOk;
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
            // Only these three go on to draw questions; every case above has returned.
            break;
        }

        // The summary names the seed, so that a sheet made from the clock can
        // be made again.
        const SheetRecipe recipe = RecipeOf(options);
        // Read before any drawing, because this value is also the one the summary names.
        std::uint32_t seed = options.seed ? *options.seed : RandomState();
        // A sheet code takes precedence over both --seed and the clock.
        if (!options.code.isEmpty())
            seed = SeedOfSheetCode(options.code, recipe);
        // A roster file replaces names held in the options.
        const QStringList roster = options.rosterPath.isEmpty() ? options.rosterNames : ReadRosterFile(options.rosterPath);
        // Standard output lists one sheet; a class kept for a preset is not drawn.
        const int variants = !options.output ? 1 : !roster.isEmpty() ? int(roster.size()) : std::max(1, options.copies);
        // Decides both whether codes are computed and whether the files go through writeSet or
        // write.
        const bool withCode = options.isSet() || options.printCode || !options.code.isEmpty();

        // Every variant is drawn from its own seed, as a single sheet would be.
        std::vector<SetSheet> sheets(static_cast<std::size_t>(variants));
        // Holds the message for the first variant that falls short; later ones add nothing to it.
        QString shortfall;
        long long questions = 0;
        for (int k = 0; k < variants; ++k) {
            SetSheet &sheet = sheets[std::size_t(k)];
            // Depends only on the base seed and the index, so the same seed and options give the
            // same set again.
            sheet.seed = VariantSeed(seed, k);
            AdvancedBatchStatistics statistics;
            const BatchOutcome outcome = RunSheetRecipe(sheet.list, recipe, sheet.seed, {}, &statistics);
            if (!roster.isEmpty())
                sheet.name = roster[k];
            if (withCode)
                sheet.code = SheetCode(recipe, sheet.seed);
            questions += sheet.list.count();
            // Checked after the first sheet, taking its size for all of them: 100 questions for 30
            // names count as 3000. A set that is too large is refused before the other sheets are
            // drawn.
            if (k == 0 && questions * variants > kMaxBatchQuestions)
                throw UserError(QCoreApplication::translate("CommandLine", "%1 份共 %2 道题, 一次最多 %3 道")
                                    .arg(variants)
                                    .arg(questions * variants)
                                    .arg(kMaxBatchQuestions));
            // Fewer different questions turned up than were asked for. On
            // standard output the ones found are the answer and the shortfall
            // a remark; a worksheet file short of its questions is written
            // only on request.
            if (outcome.shortfall() && shortfall.isEmpty())
                shortfall = (variants > 1 ? QCoreApplication::translate("CommandLine", "第 %1 份: ").arg(k + 1)
                                          : QString())
                    + QCoreApplication::translate("CommandLine", "在 %1 次尝试中只找到 %2 道符合条件的不同题目, 要求的是 %3 道")
                          .arg(statistics.candidates)
                          .arg(outcome.produced)
                          .arg(outcome.wanted);
        }
        // Stops before any file is touched. Without an output file the run goes on and the
        // shortfall is reported after the list.
        if (!shortfall.isEmpty() && options.output && !options.allowShort)
            return ReportError(shortfall + QCoreApplication::translate("CommandLine", "; 没有写入文件 (加 --allow-short 则照样写入)"));

        WrittenSet written;
        if (options.output && withCode) {
            // The sum covers all variants, so this refuses a set only when every sheet in it is
            // empty.
            if (questions == 0)
                throw UserError(QCoreApplication::translate("CommandLine", "没有出任何题目, 未写入文件 %1").arg(options.output->path));
            written = files.writeSet(sheets, options);
        } else if (options.output) {
            // Assigns only the base part; the file count and shortened names keep their defaults,
            // which the messages below then read.
            static_cast<WrittenWorksheet &>(written) = files.write(sheets.front().list, options);
        } else if (const int status = WriteOrFail(WriteLines(sheets.front().list, stdout)); status != kExitOk) {
            // The list could not be written, so the remarks and the saving of the preset are
            // skipped.
            return status;
        }

        if (!shortfall.isEmpty())
            WriteText(QStringLiteral("numerelle: %1\n").arg(shortfall), stderr);
        if (!written.layoutNote.isEmpty())
            WriteText(QStringLiteral("numerelle: %1\n").arg(written.layoutNote), stderr);
        for (const QString &name : written.shortenedNames)
            WriteText(QCoreApplication::translate("CommandLine", "numerelle: 名字太长, 已缩短: %1\n")
                          .arg(EscapedForLine(name)),
                      stderr);
        // A list on standard output gets no summary.
        if (options.output) {
            // Both values go into one arg call, so a percent sign in the totals cannot be taken
            // for a placeholder.
            QString summary = QCoreApplication::translate("CommandLine", "%1, 种子 %2").arg(written.totals, QString::number(seed));
            // Only a single sheet has one code to name; in a set each sheet has its own.
            if (withCode && !options.isSet())
                summary += QCoreApplication::translate("CommandLine", ", 卷号 %1").arg(sheets.front().code);
            summary += written.files > 1
                ? QCoreApplication::translate("CommandLine", ", 已写入 %1 个文件 %2")
                      .arg(written.files)
                      .arg(EscapedForLine(options.output->path))
                : QCoreApplication::translate("CommandLine", ", 已写入 %1").arg(EscapedForLine(options.output->path));
            WriteText(QStringLiteral("numerelle: %1\n").arg(summary), stderr);
        }
        // Comes last, so a failure here gives status 1 although the worksheet has been written.
        if (preset)
            SavePreset(options, *preset);
        return kExitOk;
    } catch (const WriteFailure &failure) {
        // Caught ahead of UserError, so that a failed write ends with status 1.
        return ReportWriteFailure(failure.message());
    } catch (const UserError &error) {
        return ReportError(error.message());
    } catch (const std::bad_alloc &) {
        // bad_alloc derives from std::exception and must be caught before it to get its own
        // advice.
        return ReportWriteFailure(QCoreApplication::translate("CommandLine", "内存不足, 无法完成这份练习 (请减少题量)"));
    } catch (const std::exception &error) {
        // what() returns bytes in the local encoding, hence the conversion.
        return ReportWriteFailure(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace numerelle::cli
