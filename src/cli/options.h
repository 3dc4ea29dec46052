#pragma once

#include "core/advancedbatch.h"
#include "core/simplebatch.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace numerelle::cli {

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
    SimpleBatchSettings simple;        // the count texts of --simple
    AdvancedBatchSettings advanced;    // --advanced and the options that go with it
};

// Reads the arguments that follow the program's name. Bad usage raises
// UserError with a one-line message.
CommandLineOptions ParseCommandLine(const QStringList &arguments);

} // namespace numerelle::cli
