#pragma once

#include "core/advancedbatch.h"
#include "core/simplebatch.h"
#include "export/exportformats.h"
#include "worksheet/worksheet.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace numerelle::cli {

// Ranges of the layout options; the column count and font size match the
// window's spin boxes, except that 0 is refused up front. Row spacing stops
// where a row would have no height left.
constexpr int kMinFontSizeOption = 1;
constexpr int kMinRowSpacing = -6;
constexpr int kMaxRowSpacing = 100;

// -o FILE: the worksheet goes to FILE in the format its extension names.
struct OutputFile
{
    QString path;
    const report::ExportFormat *format = nullptr; // never null once parsed
};

enum class CommandLineAction {
    Usage,   // no arguments at all
    Help,
    Version,
    Simple,  // --simple
    Advanced, // --advanced
};

struct CommandLineOptions
{
    CommandLineAction action = CommandLineAction::Usage;
    std::optional<std::uint32_t> seed; // --seed; the clock's seed otherwise
    bool avoidDuplicates = true;       // off with --allow-repeats
    bool shuffle = true;               // off with --no-shuffle
    bool allowShort = false;           // --allow-short: a file with fewer questions than asked is still written
    SimpleBatchSettings simple;        // the count texts of --simple
    AdvancedBatchSettings advanced;    // --advanced and the options that go with it
    std::optional<OutputFile> output;  // -o/--output; the list goes to standard output otherwise
    report::WorksheetSettings layout;  // --columns, --font, --font-size, --answers, --answers-only
    int rowSpacing = 0;                // --row-spacing: clicks of more (> 0) or less (< 0) row spacing
};

// Reads the arguments that follow the program's name. Bad usage raises
// UserError with a one-line message.
CommandLineOptions ParseCommandLine(const QStringList &arguments);

} // namespace numerelle::cli
