// Arbitrary argument vectors into the command-line parser: it must either
// refuse with a one-line usage message or hand on options within their ranges.
#include "cli/options.h"

#include "core/error.h"
#include "core/expressionbuilder.h"
#include "core/integertext.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace numerelle;

namespace {

// Aborting is what makes the fuzzer keep the input as a finding. The brackets around each argument
// make empty ones and blanks visible.
[[noreturn]] void Fail(const char *what, const QStringList &arguments)
{
    std::fprintf(stderr, "%s: [%s]\n", what, arguments.join(QStringLiteral("] [")).toUtf8().constData());
    std::abort();
}

// A count handed on to a batch: the plain decimal form of a number in range.
bool IsPlainCount(const QString &text, int lowest, int highest)
{
    // Writing the number out again and comparing rejects other spellings of a valid value: "007"
    // reads as 7 but is not "7".
    const std::optional<int> value = ReadInt32(text);
    return value && *value >= lowest && *value <= highest && QString::number(*value) == text;
}

void CheckOptions(const cli::CommandLineOptions &options, const QStringList &arguments)
{
    using cli::CommandLineAction;
    // The usage action is reserved for an empty command line. Arguments that make no sense have to
    // raise an error instead.
    if (options.action == CommandLineAction::Usage && !arguments.isEmpty())
        Fail("arguments taken for none", arguments);
    // Only these four actions go on to the checks of batch and layout settings.
    if (options.action != CommandLineAction::Simple && options.action != CommandLineAction::Advanced
        && options.action != CommandLineAction::Custom && options.action != CommandLineAction::CountOnly)
        return;
    // Checked for the simple and custom actions as well, so the values left at their defaults must
    // be in range too.
    const AdvancedBatchSettings &advanced = options.advanced;
    if (!IsPlainCount(advanced.countText, 0, int(kMaxBatchQuestions))
        || !IsPlainCount(advanced.largestText, 1, kMaxLargestOperand))
        Fail("advanced count or largest number not plain", arguments);
    if (advanced.operators < kMinOperators || advanced.operators > kMaxOperators || advanced.pairs < 0
        || advanced.pairs > kMaxPairs)
        Fail("operators or pairs out of range", arguments);
    for (const QString &count : options.simple.countTexts)
        if (!count.isEmpty() && !IsPlainCount(count, 0, int(kMaxBatchQuestions)))
            Fail("simple count not plain", arguments);
    const report::WorksheetSettings &layout = options.layout;
    const auto within = [](int value, report::SettingLimits limits) {
        return value >= limits.minimum && value <= limits.maximum;
    };
    if (!within(layout.columns, report::kColumnLimits) || !within(layout.fontSize, report::kFontSizeLimits)
        || !within(options.rowSpacing, report::kRowSpacingLimits))
        Fail("layout option out of range", arguments);
    if (options.output) {
        const report::ExportFormat *format = report::FindExportFormatForPath(options.output->path);
        // Compares addresses: the options must point to the very entry that the lookup by path
        // returns, not to an equal copy.
        if (!format || format != options.output->format)
            Fail("output format does not match the file name", arguments);
    }
}

void CheckMessage(const QString &message, const QStringList &arguments)
{
    if (message.isEmpty())
        Fail("empty usage message", arguments);
    // Besides the control characters, U+2028 and U+2029 break lines in Unicode text. A message
    // that quotes an argument must not let any of them through.
    for (const QChar c : message)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0x2028 || c.unicode() == 0x2029)
            Fail("usage message spans more than one line", arguments);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The bytes between NULs are the arguments, each decoded as UTF-8, as a
    // shell would hand them over.
    QStringList arguments;
    const char *text = reinterpret_cast<const char *>(data);
    std::size_t start = 0;
    // Runs one step past the data so that the last argument ends without a NUL. The test for the
    // end comes first and keeps data[size] from being read.
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            // Empty arguments count when a NUL ends them: "a", NUL, NUL, "b" gives three
            // arguments, a single NUL one, no bytes at all none. A NUL at the very end adds no
            // further argument.
            if (i > start || i < size)
                arguments << QString::fromUtf8(text + start, qsizetype(i - start));
            start = i + 1;
        }
    }
    try {
        CheckOptions(cli::ParseCommandLine(arguments), arguments);
    } catch (const UserError &error) {
        // Only this exception is an allowed refusal. Another type leaves the function uncaught and
        // counts as a crash.
        CheckMessage(error.message(), arguments);
    }
    return 0;
}
