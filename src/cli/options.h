#pragma once

#include "core/advancedbatch.h"
#include "core/simplebatch.h"
#include "export/exportformats.h"
#include "presets/preset.h"
#include "worksheet/worksheetsettings.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace numerelle::cli {

// -o FILE: the worksheet goes to FILE in the format its extension names.
struct OutputFile
{
    QString path;
    const report::ExportFormat *format = nullptr; // never null once parsed
};

enum class CommandLineAction {
    Usage,     // no arguments at all
    Help,
    Version,
    Simple,    // --simple alone
    Advanced,  // --advanced
    Custom,    // --custom, with the counts of --simple first if it is given too
    CountOnly, // --custom ... --count-only
    SavePreset, // --save-preset without a mode: the preset is saved, nothing made
};

struct CommandLineOptions
{
    CommandLineAction action = CommandLineAction::Usage;
    std::optional<std::uint32_t> seed; // --seed; the clock's seed otherwise
    bool avoidDuplicates = true;       // off with --allow-repeats
    bool shuffle = true;               // off with --no-shuffle
    bool allowShort = false;           // --allow-short: a file with fewer questions than asked is still written
    bool withSimple = false;           // --simple given (alone, or before the rules of --custom)
    SimpleBatchSettings simple;        // the count texts of --simple
    QStringList customRules;           // each --custom, in the order given
    AdvancedBatchSettings advanced;    // --advanced and the options that go with it
    std::optional<OutputFile> output;  // -o/--output; the list goes to standard output otherwise
    report::WorksheetSettings layout;  // --columns, --font, --font-size, --answers, --answers-only, --answers-at
    int rowSpacing = report::kRowSpacingLimits.initial; // --row-spacing: clicks of wider (> 0) or narrower (< 0)
    QString language;                  // --lang, or empty
    presets::Preset preset;            // --preset as read (the defaults without it); the options above start from it
    QString savePreset;                // --save-preset: a preset's name, or a file's path
    // A class set: --copies V sheets, or one for every name of --roster.
    int copies = 0;                    // --copies; 0 without
    QString rosterPath;                // --roster, or empty
    QStringList rosterNames;           // the names of --preset's class, unless --copies or --roster is given
    QString code;                      // --code: the one sheet of that code
    bool printCode = false;            // --print-code: a single sheet carries its code too
    bool isSet() const { return copies > 0 || !rosterPath.isEmpty() || !rosterNames.isEmpty(); }
    bool hasNames() const { return !rosterPath.isEmpty() || !rosterNames.isEmpty(); }
};

// A --preset or --save-preset argument that names a file rather than a
// preset of the store: a path, or a name ending in ".json".
bool NamesPresetFile(const QString &argument);

// What --save-preset keeps: the preset read, with everything the command
// line set in its place.
presets::Preset PresetOfOptions(const CommandLineOptions &options);

// What an option of the command line is for.
enum class OptionId {
    Simple, Custom, Advanced, Operators, Pairs, Max, AllowNegative, AtLeastOne, Integer, AllowShort,
    CountOnly, Seed, AllowRepeats, NoShuffle,
    Output, Answers, AnswersOnly, AnswersAt, Copies, Roster, Code, PrintCode,
    Columns, FontSize, Font, RowSpacing,
    Preset, SavePreset,
    Lang, Help, Version,
};

// The heading an option is listed under in the help.
enum class OptionGroup { Questions, Output, Layout, Presets, Other };

// What the command line does once it is read, as flags: the runs an option
// is for.
enum RunFlag : unsigned {
    kSimpleRun = 1u << 0,
    kCustomRun = 1u << 1,
    kAdvancedRun = 1u << 2,
    kCountRun = 1u << 3, // --count-only
    kSaveRun = 1u << 4,  // --save-preset alone: nothing is made
};
constexpr unsigned kEveryRun = kSimpleRun | kCustomRun | kAdvancedRun | kCountRun | kSaveRun;

// One option: what the parser accepts, what the help says of it, and what
// it goes with.
struct OptionEntry
{
    OptionId id;
    QStringList names;       // without dashes; one letter is a short option
    QString valueName;       // empty for a switch
    QString description;     // in the interface's language; further lines start with "\n"
    OptionGroup group;
    unsigned runs = kEveryRun;     // RunFlags: an option of one mode's runs only is refused in the others
    bool needsOutput = false;      // only with -o, or with --save-preset, which keeps it
    std::vector<OptionId> notWith = {}; // refused together with any of these
    std::optional<OptionId> needs = {}; // only while that one is on, given or from the preset
};

// Every option, in the order of the help.
std::vector<OptionEntry> CommandLineOptionTable();

// Reads the arguments that follow the program's name. Bad usage raises
// UserError with a one-line message. The language of --lang is handed to
// chooseLanguage as soon as it is read, before any message that could be in
// it; useQtTexts is called before a message in the parser's own words is
// made, which needs Qt's catalogue in place.
CommandLineOptions ParseCommandLine(const QStringList &arguments,
                                    const std::function<void(const QString &)> &chooseLanguage = {},
                                    const std::function<void()> &useQtTexts = {});

} // namespace numerelle::cli
