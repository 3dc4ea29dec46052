/*
 * Turns the argument list into CommandLineOptions and throws a UserError for bad usage. One table
 * of options drives the work: the parser is filled from it, and the checks of which options go
 * together read its entries. Values start from the preset, or from a default one, and the options
 * given then change them; the action is settled after the values, and the check of the options
 * against that action comes last. PresetOfOptions goes the other way and folds parsed options back
 * into a preset.
 */
#include "options.h"

#include "argumentbytes.h"
#include "displaytext.h"

#include "core/sheetrecipe.h"
#include "core/customrule.h"
#include "core/error.h"
#include "core/expressionbuilder.h"
#include "classsetmode.h"
#include "presets/presetstore.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace numerelle::cli {

namespace {

// Returns the error rather than throwing it, so that each caller writes the throw itself. The
// pointer to --help is added here, so messages passed in leave it out.
UserError UsageError(const QString &message)
{
    return UserError(message + QCoreApplication::translate("CommandLine", " (用 --help 查看用法)"));
}

const OptionEntry &Option(const std::vector<OptionEntry> &table, OptionId id)
{
    // The result is dereferenced without a test for the end, so every id asked for must have an
    // entry in the table. The reference points into the table and is valid only as long as the
    // table is.
    return *std::find_if(table.begin(), table.end(), [id](const OptionEntry &entry) { return entry.id == id; });
}

// How messages name an option: "--seed", or "-o/--output" for one with a
// short name too.
QString Shown(const OptionEntry &entry)
{
    QStringList names;
    for (const QString &name : entry.names)
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    return names.join(QLatin1Char('/'));
}

QString UnexpectedValue(const QString &name)
{
    // The name goes into the message as it is, so the caller quotes it first.
    return QCoreApplication::translate("CommandLine", "选项 %1 不带参数").arg(name);
}

// What `text` holds in the place of the one "%1" of `pattern`, when it is
// that pattern filled in.
std::optional<QString> FilledIn(const QString &pattern, const QString &text)
{
    // The pattern "Missing value after '%1'." and the text "Missing value after 'seed'." give
    // "seed". A pattern without "%1" has place -1 and matches nothing.
    const qsizetype place = pattern.indexOf(QLatin1String("%1"));
    const QStringView before = QStringView(pattern).left(place);
    const QStringView after = QStringView(pattern).mid(place + 2);
    // The length test keeps the two fixed parts from overlapping: without it a short text could
    // match both ends with shared characters, and the length passed to mid would be negative.
    if (place < 0 || text.size() < before.size() + after.size() || !text.startsWith(before) || !text.endsWith(after))
        return std::nullopt;
    return text.mid(before.size(), text.size() - before.size() - after.size());
}

// What the parser stumbled on, in its own words, with the arguments it names
// quoted as every message quotes them: they are the user's and could break
// the line. A switch given a value keeps our words. The parser gives the
// last value missed or unwanted before any unknown option.
QString SyntaxFault(const QCommandLineParser &parser)
{
    // The match below compares this text with patterns translated now, so the parser must have
    // parsed under the same translations. ParseCommandLine parses a second time for that reason.
    const QString error = parser.errorText();
    if (const std::optional<QString> name = FilledIn(QCommandLineParser::tr("Unexpected value after '%1'."), error))
        return UnexpectedValue(QuotedArgument(*name));
    const QString missing = QCommandLineParser::tr("Missing value after '%1'.");
    if (const std::optional<QString> argument = FilledIn(missing, error))
        return missing.arg(QuotedArgument(*argument));
    QStringList unknown = parser.unknownOptionNames();
    // Neither pattern fitted and no option is unknown: the parser's sentence is kept whole and
    // only escaped, since the place of the user's text in it is not known.
    if (unknown.isEmpty())
        return EscapedForLine(error);
    // Each name is cut on its own, so one very long name does not hide the others.
    for (QString &name : unknown)
        name = QuotedArgument(name);
    return unknown.size() == 1 ? QCommandLineParser::tr("Unknown option '%1'.").arg(unknown.first())
                               : QCommandLineParser::tr("Unknown options: %1.").arg(unknown.join(QStringLiteral(", ")));
}

// Full-width digits and commas, as a Chinese input method types them, look
// like the plain ones but are not.
QString FullWidthHint(const QString &text)
{
    // The hint stays empty when neither kind is found, so callers append it without a test. "１２，３"
    // sets both flags and gets both hints, the one for digits first.
    bool digit = false;
    bool comma = false;
    for (const QChar c : text) {
        digit = digit || (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19);
        comma = comma || c.unicode() == 0xFF0C;
    }
    QString hint;
    if (digit)
        hint += QCoreApplication::translate("CommandLine", " (请用半角数字 0-9, 不要用全角数字)");
    if (comma)
        hint += QCoreApplication::translate("CommandLine", " (请用半角逗号 \",\" 分隔, 不要用全角逗号)");
    return hint;
}

// A plain decimal integer within lowest .. highest: digits only, led by a
// minus sign only where the range goes below 0. `what` names the value in
// the message ("--columns 的列数").
int ParseInteger(const QString &what, const QString &text, int lowest, int highest)
{
    // Where the range starts at 0 or above, the minus stays among the digits and fails there as a
    // non-digit, so "-3" for a range of 1 to 10 gets the same message as "abc".
    const bool negative = lowest < 0 && text.startsWith(QLatin1Char('-'));
    const QStringView digits = QStringView(text).mid(negative ? 1 : 0);
    // Catches an empty text and, for ranges below 0, a lone minus. Leading zeros pass, so "007"
    // reads as 7, while a plus sign or a space is refused by the loop.
    bool valid = !digits.isEmpty();
    long long value = 0;
    for (const QChar c : digits) {
        // Once false this stays false, so the 2 in "1x2" cannot make the text valid again, and the
        // sum below stops growing at the first bad character.
        valid = valid && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // At the cap of 2^40 the next step gives at most ten times that plus 9, far within long
        // long, and is capped again. However many digits are typed, the value stays too large for
        // the range test.
        if (valid)
            value = qMin(value * 10 + (c.unicode() - '0'), 1LL << 40); // beyond any range, without overflow
    }
    if (negative)
        value = -value;
    if (!valid || value < lowest || value > highest)
        // One arg call, so that a "%1" typed by the user stays as typed.
        throw UsageError(QCoreApplication::translate("CommandLine", "%1应为 %2 到 %3 的整数, 而不是 \"%4\"%5")
                             .arg(what, QString::number(lowest), QString::number(highest), QuotedArgument(text),
                                  FullWidthHint(text)));
    // The cast loses nothing: the value lies between two int bounds by now.
    return int(value);
}

int ParseInteger(const QString &what, const QString &text, report::SettingLimits limits)
{
    // Only the bounds matter here; the initial value in the limits is not a fallback for a bad
    // text.
    return ParseInteger(what, text, limits.minimum, limits.maximum);
}

// "T=N[,T=N...]"; the counts go to the batch in their plain decimal form.
void ParseSimpleCounts(const QString &value, SimpleBatchSettings &settings)
{
    // Marks the types this argument has already listed, at index type - 1 as in countTexts. Texts
    // of types not listed are left alone, so the caller clears countTexts first when those types
    // are to make nothing.
    bool named[kExerciseTypeCount] = {};
    // Empty parts are kept: "1=5," gives a second, empty item, which has no equals sign and is
    // refused below, as is an empty argument.
    const QStringList items = value.split(QLatin1Char(','));
    for (const QString &item : items) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals < 0)
            throw UsageError(QCoreApplication::translate("CommandLine", "--simple 的参数 \"%1\" 应为 题型=题数%2")
                                 .arg(QuotedArgument(item), FullWidthHint(item)));
        const QString typeText = item.left(equals);
        // At most two digits, so toInt cannot overflow. "01" is accepted as type 1, and "1=5,01=3"
        // is therefore refused as a repeated type.
        bool digitsOnly = !typeText.isEmpty() && typeText.size() <= 2;
        for (QChar c : typeText)
            digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        // 0 stands for a type that could not be read; it fails the range test below, so malformed
        // and out-of-range types share one message.
        const int type = digitsOnly ? typeText.toInt() : 0;
        if (type < 1 || type > kExerciseTypeCount)
            throw UsageError(QCoreApplication::translate("CommandLine", "题型 \"%1\" 无效, 应为 1 到 %2%3")
                                 .arg(QuotedArgument(typeText), QString::number(kExerciseTypeCount),
                                      FullWidthHint(typeText)));
        if (named[type - 1])
            throw UsageError(QCoreApplication::translate("CommandLine", "题型 %1 重复出现").arg(type));
        named[type - 1] = true;
        // Everything after the first equals sign is the count, so "3=4=5" is refused with "4=5" as
        // the value. The limit applies to this one type; the total over the types is not tested
        // here.
        const int count =
            ParseInteger(QCoreApplication::translate("CommandLine", "--simple 题型 %1 的题数").arg(type),
                         item.mid(equals + 1), 0, int(kMaxBatchQuestions));
        // Written anew from the number, so "007" is stored as "7".
        settings.countTexts[type - 1] = QString::number(count);
    }
}

// "0xFF": how a message names a byte.
QString ByteName(unsigned char byte)
{
    // The zero padding keeps two digits, so 5 becomes "0x05"; toUpper applies to the digits and
    // not to the "0x", so 255 becomes "0xFF".
    return QStringLiteral("0x") + QString::number(byte, 16).rightJustified(2, u'0').toUpper();
}

// Each rule is read now, so that a malformed one is a usage error naming
// its wrong item; the batch reads them again. A byte that is not UTF-8 is
// named before the rule is read: read, it would only make some item wrong.
void CheckCustomRules(const QStringList &rules, bool fromPreset)
{
    // Stops at the first rule with a fault, so at most one is reported. The parsed rules are
    // dropped; only whether they parse matters here.
    for (qsizetype i = 0; i < rules.size(); ++i) {
        QString fault;
        // The byte test decides only for rules typed on the command line. For a preset's rule the
        // second half of the condition is false, and the rule goes straight to the parser.
        if (const std::optional<unsigned char> byte = FirstUndecodableByte(rules[i]); byte && !fromPreset) {
            fault = QCoreApplication::translate("CommandLine", "规则里有无法识别的字节 %1 (规则须是 UTF-8 文本)")
                        .arg(ByteName(*byte));
        } else {
            try {
                ParseCustomRule(rules[i]);
                // A rule that parses goes on to the next one, so whatever gets past this branch
                // has a fault to report.
                continue;
            } catch (const UserError &error) {
                fault = error.message();
            }
        }
        // The number counts from 1, as a user would, and is left out when there is only one rule
        // to point at.
        const QString prefix = rules.size() > 1
            ? QCoreApplication::translate("CommandLine", "第 %1 条规则: ").arg(i + 1)
            : QString();
        // The "--preset: " in front tells the user to look in the preset, since the rule is not in
        // the command they typed. Throwing anew also adds the pointer to --help to the parser's
        // message.
        throw UsageError((fromPreset ? QStringLiteral("--preset: ") : QString()) + prefix + fault);
    }
}

std::uint32_t ParseSeed(const QString &text)
{
    // Ten digits are enough for 4294967295 and keep the value below 10^10, so the 64-bit sum
    // cannot overflow. Leading zeros count too: "00000000001" has eleven digits and is refused.
    bool valid = !text.isEmpty() && text.size() <= 10;
    std::uint64_t value = 0;
    for (QChar c : text) {
        valid = valid && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (valid)
            value = value * 10 + std::uint64_t(c.unicode() - '0');
    }
    // The length alone does not settle the range: 4294967296 also has ten digits and is stopped
    // here, before the cast would turn it into 0.
    if (!valid || value > 0xFFFFFFFFull)
        throw UsageError(
            QCoreApplication::translate("CommandLine", "种子 \"%1\" 无效, 应为 0 到 4294967295 的整数%2")
                .arg(QuotedArgument(text), FullWidthHint(text)));
    return std::uint32_t(value);
}

OutputFile ParseOutputFile(const QString &path)
{
    if (path.isEmpty())
        throw UsageError(QCoreApplication::translate("CommandLine", "-o/--output 的文件名为空"));
    const report::ExportFormat *format = report::FindExportFormatForPath(path);
    if (!format) {
        // The last extension is taken off the list to stand after "或", while the others are joined
        // by commas. takeLast needs a list that is not empty.
        QStringList extensions = report::exportExtensions();
        const QString last = extensions.takeLast();
        // The path is escaped but not shortened as QuotedArgument would do, because the extension
        // that is at fault stands at its very end.
        throw UsageError(QCoreApplication::translate("CommandLine", "文件 \"%1\" 的扩展名应为 %2 或 %3")
                             .arg(EscapedForLine(path), extensions.join(QStringLiteral(", ")), last));
    }
    return {path, format};
}

// The options given, read from the parser by what they are for.
class GivenOptions
{
public:
    // Holds references only, so the table and the parser must outlive this object. A later parse
    // of the same parser shows through it.
    GivenOptions(const std::vector<OptionEntry> &table, const QCommandLineParser &parser)
        : m_table(table), m_parser(parser)
    {
    }

    bool has(OptionId id) const { return m_parser.isSet(name(id)); }
    QStringList values(OptionId id) const { return m_parser.values(name(id)); }
    // An absent option and one given an empty value both read as an empty string here, so callers
    // ask has() first.
    QString value(OptionId id) const { return m_parser.value(name(id)); }
    QString shown(OptionId id) const { return Shown(Option(m_table, id)); }
    const std::vector<OptionEntry> &table() const { return m_table; }

private:
    // The parser knows an option by any of its names; the last one is used, which is "output" and
    // not "o". Each entry therefore needs at least one name.
    QString name(OptionId id) const { return Option(m_table, id).names.last(); }

    const std::vector<OptionEntry> &m_table;
    const QCommandLineParser &m_parser;
};

bool IsMode(OptionId id)
{
    // --count-only is not among them: it turns a custom run into a count and is no mode of its
    // own.
    return id == OptionId::Simple || id == OptionId::Custom || id == OptionId::Advanced;
}

// Gives the mask that an entry's runs are tested against. Help and Version return from
// ParseCommandLine before any check, and the default refuses nothing that belongs to some run.
unsigned RunOf(CommandLineAction action)
{
    switch (action) {
    case CommandLineAction::Simple:
        return kSimpleRun;
    case CommandLineAction::Custom:
        return kCustomRun;
    case CommandLineAction::Advanced:
        return kAdvancedRun;
    case CommandLineAction::CountOnly:
        return kCountRun;
    case CommandLineAction::SavePreset:
        return kSaveRun;
    default:
        return kEveryRun;
    }
}

// Never returns, so a check reports one fault and stops, and the code after a guarded call can
// rely on the condition having been false.
[[noreturn]] void Refuse(const QString &message)
{
    throw UsageError(message);
}

// Which options go together, as the table says, checked before their values
// are read: options refused together or without the one they need, the first
// of the help named. `isOn` says whether an option is on, given or from the
// preset.
void CheckCombination(const std::vector<OptionEntry> &table, const GivenOptions &given,
                      const std::function<bool(OptionId)> &isOn)
{
    // The walk follows the table and not the command line, so the same set of options gives the
    // same message in whatever order they were typed.
    for (const OptionEntry &entry : table) {
        if (!given.has(entry.id))
            continue;
        // Refusals look only at options really given: what a preset turns on never clashes with an
        // option, which simply replaces it. The needs test below goes by isOn instead.
        for (const OptionId other : entry.notWith) {
            if (!given.has(other))
                continue;
            // When the other option refuses this one too, the two are equals and the user is told
            // to choose one, as for --copies and --roster. --code refuses --seed but not the
            // reverse, so that pair falls through to the last message, which names --seed first.
            const std::vector<OptionId> &back = Option(table, other).notWith;
            // --advanced refuses --simple and --custom, and they refuse it; --simple and --custom
            // do not list each other, so those two can be combined.
            if (IsMode(entry.id) && IsMode(other))
                Refuse(QCoreApplication::translate("CommandLine", "只能选择一种出题模式"));
            if (std::find(back.begin(), back.end(), entry.id) != back.end())
                Refuse(QCoreApplication::translate("CommandLine", "选项 %1 和 %2 只能选一个")
                           .arg(Shown(entry), Shown(Option(table, other))));
            Refuse(QCoreApplication::translate("CommandLine", "选项 %1 不能与 %2 一起使用")
                       .arg(Shown(Option(table, other)), Shown(entry)));
        }
        // --answers-at needs --answers, but passes without it when the preset already puts answer
        // pages after the questions.
        if (entry.needs && !isOn(*entry.needs))
            Refuse(QCoreApplication::translate("CommandLine", "选项 %1 只用于 %2")
                       .arg(Shown(entry), Shown(Option(table, *entry.needs))));
    }
}

// Whether the options given are for the run the command line makes, as the
// table says. When several are not, the first pass here that finds one names
// it, and within a pass the first option of the help: those of the advanced
// runs, then of the counts; those that need -o; those that a count cannot use.
void CheckRun(const std::vector<OptionEntry> &table, const GivenOptions &given, CommandLineAction action)
{
    // The action must be final before this call, since the same option can fit one run and not
    // another.
    const unsigned run = RunOf(action);
    // An option not for simple runs is for one mode's: --advanced's, or the
    // counts of --custom.
    const auto modeOf = [](const OptionEntry &entry) {
        // Asked only about entries without kSimpleRun: --pairs has kAdvancedRun and is reported as
        // for --advanced, while --count-only lacks it and is reported as for --custom.
        return entry.runs & kAdvancedRun ? OptionId::Advanced : OptionId::Custom;
    };
    // The mode is the outer loop, so faults of --advanced's options come first. With --simple 1=5
    // --count-only --pairs 2, --pairs is the one named, although --count-only stands earlier in
    // the table.
    for (const OptionId mode : {OptionId::Advanced, OptionId::Custom})
        for (const OptionEntry &entry : table)
            if (given.has(entry.id) && !(entry.runs & kSimpleRun) && !(entry.runs & run) && modeOf(entry) == mode)
                Refuse(QCoreApplication::translate("CommandLine", "选项 %1 只用于 %2")
                           .arg(Shown(entry), given.shown(mode)));
    // Saving counts as writing: --save-preset with --columns 3 needs no -o, because the layout
    // goes into the preset. Only options typed are tested, so a preset's own layout never asks for
    // -o.
    const bool writes = given.has(OptionId::Output) || given.has(OptionId::SavePreset);
    for (const OptionEntry &entry : table)
        if (given.has(entry.id) && entry.needsOutput && !writes)
            Refuse(QCoreApplication::translate("CommandLine", "选项 %1 只用于 %2")
                       .arg(Shown(entry), given.shown(OptionId::Output)));
    // Options of every run but a count, which draws nothing and writes no sheet.
    for (const OptionEntry &entry : table)
        if (given.has(entry.id) && (entry.runs & kSimpleRun) && !(entry.runs & run))
            Refuse(QCoreApplication::translate("CommandLine", "选项 %1 不能与 %2 一起使用")
                       .arg(Shown(entry), given.shown(OptionId::CountOnly)));
}

presets::Preset ReadPreset(const QString &argument)
{
    // A failure of either source becomes a usage error that names --preset. Only UserError is
    // caught; other exceptions pass through unchanged.
    try {
        return NamesPresetFile(argument) ? presets::PresetStore::readFile(argument)
                                         : presets::PresetStore::standard().load(argument);
    } catch (const UserError &error) {
        throw UsageError(QStringLiteral("--preset: ") + error.message());
    }
}

} // namespace

bool NamesPresetFile(const QString &argument)
{
    // --preset and --save-preset both go by this test, so an argument means the same to each:
    // "class2" is a stored name, while "./class2" and "class2.JSON" are files.
    return argument.contains(QLatin1Char('/')) || argument.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
}

presets::Preset PresetOfOptions(const CommandLineOptions &options)
{
    using presets::PresetPage;
    // Starts from the preset the command line was given, or from a default one, so what no option
    // touches is carried over.
    presets::Preset preset = options.preset;
    // The page follows the action. SavePreset falls to the default branch and keeps the page of
    // the preset it started from.
    switch (options.action) {
    case CommandLineAction::Simple:
        preset.page = PresetPage::Simple;
        break;
    case CommandLineAction::Advanced:
        preset.page = PresetPage::Advanced;
        break;
    case CommandLineAction::Custom:
    case CommandLineAction::CountOnly:
        preset.page = PresetPage::Custom;
        preset.custom.withSimple = options.withSimple;
        break;
    default:
        break;
    }
    // Only the counts are taken over; the simple page's two switches are set further down, and
    // only when it is the page used.
    preset.simple.countTexts = options.simple.countTexts;
    // The next line replaces the whole struct, so the preset's own two switches are set aside here
    // and put back after it. They change below only if the advanced page is the one used.
    const AdvancedBatchSettings advanced = preset.advanced;
    preset.advanced = options.advanced;
    preset.advanced.avoidDuplicates = advanced.avoidDuplicates;
    preset.advanced.shuffle = advanced.shuffle;
    // Left empty in the result, whatever separator options.advanced holds.
    preset.advanced.decimalSeparator.clear();
    preset.custom.rules = options.customRules;
    // The command line's two switches are those of the page it used.
    switch (preset.page) {
    // The pages not used keep their switches: --advanced 20 --no-shuffle turns shuffling off for
    // the advanced page and leaves the simple page as the preset had it.
    case PresetPage::Simple:
        preset.simple.avoidDuplicates = options.avoidDuplicates;
        preset.simple.shuffle = options.shuffle;
        break;
    case PresetPage::Advanced:
        preset.advanced.avoidDuplicates = options.avoidDuplicates;
        preset.advanced.shuffle = options.shuffle;
        break;
    case PresetPage::Custom:
        preset.custom.avoidDuplicates = options.avoidDuplicates;
        preset.custom.shuffle = options.shuffle;
        break;
    }
    preset.layout = options.layout;
    preset.rowSpacing = options.rowSpacing;
    // The class given replaces the preset's; the names are kept, not the file.
    if (!options.rosterPath.isEmpty()) {
        // Parsing stored only the path; the file is read at this point, so a roster that cannot be
        // read shows up here. The number of copies goes back to 1, so that no old count stays
        // beside the names.
        preset.classSet.names = ReadRosterFile(options.rosterPath);
        preset.classSet.copies = 1;
    } else if (options.copies > 0) {
        // The names must go: ParseCommandLine looks at a preset's names before its copies, so
        // names left here would win over the count when the preset is used again. With neither
        // roster nor copies the preset's class stays as it was.
        preset.classSet.names.clear();
        preset.classSet.copies = options.copies;
    }
    // Once on in the preset this stays on, since the command line can only add it.
    preset.classSet.printCode = preset.classSet.printCode || options.printCode;
    return preset;
}

// Built anew at each call, with its texts translated at that moment, so a table made before a
// change of language keeps the old wording. The order of the entries also decides which of several
// faults the checks name first.
std::vector<OptionEntry> CommandLineOptionTable()
{
    // A default-made batch supplies the defaults quoted in the help for --operators, --pairs and
    // --max, so the help follows the settings when they change.
    const AdvancedBatchSettings advanced;
    using G = OptionGroup;
    // Counting draws nothing and writes no sheet.
    constexpr unsigned kNotCounting = kEveryRun & ~kCountRun;
    // After the description come the group, the runs, whether -o is needed, the options refused
    // beside it, and the option it needs; trailing fields may be left out. A short name stands
    // before the long one, because GivenOptions looks options up by the last name.
    return {
        {OptionId::Simple, {QStringLiteral("simple")}, QStringLiteral("T=N[,T=N...]"),
         QCoreApplication::translate("CommandLine", "简单模式: 题型 T (1 到 %1) 出 N 道题; 未列出的题型不出题;\n"
                                                    "各题型合计最多 %2 道")
             .arg(kExerciseTypeCount)
             .arg(kMaxBatchQuestions),
         G::Questions, kNotCounting, false, {OptionId::Advanced}},
        {OptionId::Custom, {QStringLiteral("custom")}, QCoreApplication::translate("CommandLine", "规则"),
         QCoreApplication::translate("CommandLine", "自定义题: 按规则出题, 规则的写法见下文 \"自定义规则\";\n"
                                                    "可给多次, 也可与 --simple 同用: 先出简单题, 再按给出的顺序\n"
                                                    "出各条规则的题, 然后打乱和对齐"),
         G::Questions, kEveryRun, false, {OptionId::Advanced}},
        {OptionId::CountOnly, {QStringLiteral("count-only")}, QString(),
         QCoreApplication::translate("CommandLine", "不出题, 只数出每条 --custom 规则能出多少道不同的题:\n"
                                                    "每条一行, 题数、制表符、规则; 约一秒数不完时是抽样估计 \"约 …\""),
         G::Questions, kCountRun},
        {OptionId::Advanced, {QStringLiteral("advanced")}, QStringLiteral("N"),
         QCoreApplication::translate("CommandLine", "高级模式: 出 N 道四则运算题 (0 到 %1)").arg(kMaxBatchQuestions),
         G::Questions, kEveryRun, false, {OptionId::Simple, OptionId::Custom}},
        {OptionId::Operators, {QStringLiteral("operators")}, QStringLiteral("A"),
         QCoreApplication::translate("CommandLine", "每题的运算符数量 (%1 到 %2, 默认 %3)")
             .arg(kMinOperators)
             .arg(kMaxOperators)
             .arg(advanced.operators),
         G::Questions, kAdvancedRun | kSaveRun},
        {OptionId::Pairs, {QStringLiteral("pairs")}, QStringLiteral("P"),
         QCoreApplication::translate("CommandLine",
                                     "每题的括号对数, 每题正好这么多对 (0 到 %1, 默认 %2;\n"
                                     "运算符少时上限更低, 如 %3 个运算符最多 %4 对, %5 个最多 %6 对;\n"
                                     "对数多时可出的题量也有限, 超过时报错并说明能出多少道)")
             .arg(kMaxPairs)
             .arg(advanced.pairs)
             .arg(kMinOperators)
             .arg(MaxPairsFor(kMinOperators))
             .arg(kMaxOperators)
             .arg(MaxPairsFor(kMaxOperators)),
         G::Questions, kAdvancedRun | kSaveRun},
        {OptionId::Max, {QStringLiteral("max")}, QStringLiteral("M"),
         QCoreApplication::translate("CommandLine", "最大数限制 (1 到 %1, 默认 %2)")
             .arg(kMaxLargestOperand)
             .arg(advanced.largestText),
         G::Questions, kAdvancedRun | kSaveRun},
        {OptionId::AllowNegative, {QStringLiteral("allow-negative")}, QString(),
         QCoreApplication::translate("CommandLine", "允许答案为负数 (默认答案必须 >= 0)"), G::Questions, kAdvancedRun | kSaveRun},
        {OptionId::AtLeastOne, {QStringLiteral("at-least-one")}, QString(), QCoreApplication::translate("CommandLine", "答案必须 >= 1 (默认不限)"),
         G::Questions, kAdvancedRun | kSaveRun},
        {OptionId::Integer, {QStringLiteral("integer")}, QString(), QCoreApplication::translate("CommandLine", "答案必须是整数 (默认不限)"), G::Questions, kAdvancedRun | kSaveRun},
        {OptionId::AllowShort, {QStringLiteral("allow-short")}, QString(),
         QCoreApplication::translate("CommandLine", "符合条件的不同题目不够时照样写入文件 (默认: 不写文件, 退出状态 2)"), G::Questions, kAdvancedRun},
        {OptionId::Seed, {QStringLiteral("seed")}, QStringLiteral("S"),
         QCoreApplication::translate("CommandLine", "随机数种子 (0 到 4294967295, 默认取自时钟); 同一种子出同一份题;\n写文件时摘要行给出所用的种子"),
         G::Questions, kNotCounting},
        {OptionId::AllowRepeats, {QStringLiteral("allow-repeats")}, QString(),
         QCoreApplication::translate("CommandLine", "允许重复题目 (默认避免重复; 简单模式在题库量以内;\n自定义题也不重复卷上其他的题; 允许时可以比不同的题多)"), G::Questions, kNotCounting},
        {OptionId::NoShuffle, {QStringLiteral("no-shuffle")}, QString(),
         QCoreApplication::translate("CommandLine", "不打乱顺序 (默认打乱; 不打乱时简单模式按题型顺序, 高级模式按出题顺序)"), G::Questions, kNotCounting},
        {OptionId::Output, {QStringLiteral("o"), QStringLiteral("output")}, QCoreApplication::translate("CommandLine", "文件"),
         QCoreApplication::translate("CommandLine", "把练习卷写入文件, 格式由扩展名决定: %1\n"
                                                    "(其他扩展名算用法错误); 已有的同名文件只在写成功后才被替换")
             .arg(report::exportExtensions().join(QLatin1Char(' '))),
         G::Output, kNotCounting},
        {OptionId::Answers, {QStringLiteral("answers")}, QString(),
         QCoreApplication::translate("CommandLine", "在题目页之后附上答案页: 每题后写出答案, 如 12+7=19,\n"
            "有余数的除法写成 商……余, 如 25÷10=2……5"),
         G::Output, kEveryRun, true, {OptionId::AnswersOnly}},
        {OptionId::AnswersOnly, {QStringLiteral("answers-only")}, QString(),
         QCoreApplication::translate("CommandLine", "只写答案页, 不写题目页 (用同一种子另存一份答案)\n"
            "(--answers 和 --answers-only 只与 -o 一起使用, 只能选一个)"),
         G::Output, kEveryRun, true, {OptionId::Answers}},
        {OptionId::AnswersAt, {QStringLiteral("answers-at")}, QStringLiteral("each|end"),
         QCoreApplication::translate("CommandLine", "与 --answers 同用: 一个班的练习卷, 答案页放在哪里。each 每份卷之后\n"
            "(双面打印时答案在卷子背面), end 全部放在最后 (默认), 顺序与卷子相同;\n"
            "每份写一个文件时, 答案总在各自的卷子之后。单份练习卷不受影响"),
         G::Output, kEveryRun, true, {}, OptionId::Answers},
        {OptionId::Copies, {QStringLiteral("copies")}, QStringLiteral("V"),
         QCoreApplication::translate("CommandLine", "一个班的练习卷: V 份 (1 到 %1), 每份题型和题数相同, 题目不同;\n"
                                                    "每页页脚左边印卷号")
             .arg(kMaxSetVariants),
         G::Output, kEveryRun, true, {OptionId::Roster}},
        {OptionId::Roster, {QStringLiteral("roster")}, QCoreApplication::translate("CommandLine", "名单"),
         QCoreApplication::translate("CommandLine", "按名单出卷, 每个名字一份, 名字印在 \"姓名:\" 后面; 名单是 UTF-8 或 GBK 文本,\n"
            "每行一个名字 (空行不算), 也可以是 CSV 文件 (取第一列);\n"
            "-o 的文件名含 {name} 或 {n} 时每份写一个文件, 如 -o '三年级二班/{name}.pdf'"),
         G::Output, kEveryRun, true, {OptionId::Copies}},
        {OptionId::Code, {QStringLiteral("code")}, QCoreApplication::translate("CommandLine", "卷号"),
         QCoreApplication::translate("CommandLine", "按卷号重出那一份练习卷; 题目设置须与出卷时相同 (规则只看意思, 不看写法)"), G::Output, kNotCounting, false, {OptionId::Copies, OptionId::Roster, OptionId::Seed}},
        {OptionId::PrintCode, {QStringLiteral("print-code")}, QString(), QCoreApplication::translate("CommandLine", "单份练习卷也在页脚印卷号"), G::Output, kEveryRun, true},
        {OptionId::Columns, {QStringLiteral("columns")}, QStringLiteral("N"),
         QCoreApplication::translate("CommandLine", "列数, 即每行题数 (%1 到 %2, 默认 %3)")
             .arg(report::kColumnLimits.minimum)
             .arg(report::kColumnLimits.maximum)
             .arg(report::kColumnLimits.initial),
         G::Layout, kEveryRun, true},
        {OptionId::FontSize, {QStringLiteral("font-size")}, QStringLiteral("N"),
         QCoreApplication::translate("CommandLine", "题目字号, 单位为磅 (%1 到 %2, 默认 %3)")
             .arg(report::kFontSizeLimits.minimum)
             .arg(report::kFontSizeLimits.maximum)
             .arg(report::kFontSizeLimits.initial),
         G::Layout, kEveryRun, true},
        {OptionId::Font, {QStringLiteral("font")}, QCoreApplication::translate("CommandLine", "字体"),
         QCoreApplication::translate("CommandLine", "题目字体 (默认 \"%1\"); 须是已安装的字体\n"
                                                    "(fc-list : family 可列出), 或 黑体, 宋体")
             .arg(report::DefaultFontFamily()),
         G::Layout, kEveryRun, true},
        {OptionId::RowSpacing, {QStringLiteral("row-spacing")}, QStringLiteral("K"),
         QCoreApplication::translate("CommandLine",
                                     "行距 (%1 到 %2, 默认 %3): K 为正时相当于按 K 次 \"行距\" 加号,\n"
                                     "为负时相当于按 -K 次减号, 减到各行题目将要重叠为止; 每次 1.32 毫米")
             .arg(report::kRowSpacingLimits.minimum)
             .arg(report::kRowSpacingLimits.maximum)
             .arg(report::kRowSpacingLimits.initial),
         G::Layout, kEveryRun, true},
        {OptionId::Preset, {QStringLiteral("preset")}, QCoreApplication::translate("CommandLine", "方案"),
         QCoreApplication::translate("CommandLine", "从保存的方案出题: 方案里的题型、题数、选项、排版和班级都照用, 同时给出的\n"
            "选项优先; 没有给出出题模式时按方案保存时的页出题。方案可以是\n"
            "窗口\"题型选择\"里保存的名字, 也可以是一个方案文件 (路径或 .json 文件名)"),
         G::Presets},
        {OptionId::SavePreset, {QStringLiteral("save-preset")}, QCoreApplication::translate("CommandLine", "方案"),
         QCoreApplication::translate("CommandLine", "把这条命令的设置 (与 --preset 同用时以它为基础) 保存为方案, 同名的替换;\n"
            "给出文件路径或 .json 文件名时写成该文件, 可以拷给别人。\n"
            "命令行里没有出题模式 (--simple, --custom, --advanced) 也没有 -o 时只保存,\n"
            "不出题; 排版选项和 --copies, --roster (存下名单里的名字), --print-code\n"
            "这时不需要 -o。出题时等题目出好、写完才保存; 出题或写入失败时不保存,\n"
            "原有的同名方案不变"),
         G::Presets, kNotCounting},
        {OptionId::Help, {QStringLiteral("h"), QStringLiteral("help")}, QString(), QCoreApplication::translate("CommandLine", "显示本帮助"), G::Other},
        {OptionId::Version, {QStringLiteral("version")}, QString(), QCoreApplication::translate("CommandLine", "显示版本"), G::Other},
        {OptionId::Lang, {QStringLiteral("lang")}, QCoreApplication::translate("CommandLine", "语言"),
         QCoreApplication::translate("CommandLine", "界面语言: zh (中文) 或 en (英文); 默认按系统的语言设置"), G::Other},
    };
}

// The order of the steps decides which fault is reported: syntax first, then language, help and
// version, repeated values, the preset, combinations, values, and at last the run. The language is
// settled early so that later messages use it. --help and --version return before the other
// checks, so --help beside a bad --seed value still shows the help. Either callback may be empty.
CommandLineOptions ParseCommandLine(const QStringList &arguments,
                                    const std::function<void(const QString &)> &chooseLanguage,
                                    const std::function<void()> &useQtTexts)
{
    // An empty argument list is no error here: the options go back with their defaults and the
    // caller decides what to do.
    CommandLineOptions options;
    if (arguments.isEmpty())
        return options;

    const std::vector<OptionEntry> table = CommandLineOptionTable();
    QCommandLineParser parser;
    // An entry with an empty value name becomes a switch; a value name is what makes the parser
    // expect a value.
    for (const OptionEntry &entry : table)
        parser.addOption(QCommandLineOption(entry.names, entry.description, entry.valueName));
    // The parser takes the first argument for the program's name.
    const QStringList parsed = QStringList{QStringLiteral("numerelle")} + arguments;
    // parse, unlike process, neither prints nor exits: it returns false and leaves the fault to be
    // read from the parser.
    const bool wellFormed = parser.parse(parsed);
    const GivenOptions given(table, parser);
    using Id = OptionId;
    // Must accept the same codes as SelectInterfaceLanguage, which refuses all others.
    const auto isLanguage = [](const QString &text) { return text == QLatin1String("zh") || text == QLatin1String("en"); };
    if (!wellFormed) {
        // A --lang the parser could read speaks for its fault too.
        if (given.has(Id::Lang) && isLanguage(given.value(Id::Lang)) && chooseLanguage)
            chooseLanguage(given.value(Id::Lang));
        // Comes after the choice of language and before the second parse, because the parser words
        // some of its faults while it parses.
        if (useQtTexts)
            useQtTexts();
        // Read again, for the parser to word its fault in the language now in place.
        parser.parse(parsed);
        throw UsageError(SyntaxFault(parser));
    }

    // On a well-formed line a wrong language is itself a usage error; on the path above it was
    // passed over, so that the syntax fault is the one reported.
    if (given.has(Id::Lang)) {
        const QString language = given.value(Id::Lang);
        if (!isLanguage(language))
            throw UsageError(QCoreApplication::translate("CommandLine", "--lang 的参数应为 zh 或 en, 而不是 \"%1\"")
                                 .arg(QuotedArgument(language)));
        options.language = language;
        if (chooseLanguage)
            chooseLanguage(language);
    }
    // Tested before --version, so help wins when both are given.
    if (given.has(Id::Help)) {
        options.action = CommandLineAction::Help;
        return options;
    }
    if (given.has(Id::Version)) {
        options.action = CommandLineAction::Version;
        return options;
    }
    // An option that takes a value takes it once; only --custom adds up.
    for (const OptionEntry &entry : table)
        if (entry.id != Id::Custom && parser.values(entry.names.last()).size() > 1)
            throw UsageError(QCoreApplication::translate("CommandLine", "选项 %1 重复出现").arg(Shown(entry)));

    // A name that Qt would turn into another name is refused, not used.
    for (const Id id : {Id::Preset, Id::SavePreset})
        if (given.has(id) && HoldsUndecodableBytes(given.value(id)))
            throw UserError((NamesPresetFile(given.value(id))
                                 ? QCoreApplication::translate("CommandLine", "%1 的文件名不是有效的 UTF-8 文本: \"%2\"")
                                 : QCoreApplication::translate("CommandLine", "%1 的方案名不是有效的 UTF-8 文本: \"%2\""))
                                .arg(given.shown(id), ShowUndecodableBytes(given.value(id))));
    // A preset gives the starting values; every option given takes its place.
    if (given.has(Id::Preset))
        options.preset = ReadPreset(given.value(Id::Preset));
    if (given.has(Id::SavePreset)) {
        // A stored name is checked now, before any exercises are made, so a bad one does not
        // surface only when saving. checkedName is called for its check alone and its result is
        // dropped; a file argument skips it.
        options.savePreset = given.value(Id::SavePreset);
        if (!NamesPresetFile(options.savePreset))
            presets::PresetStore::checkedName(options.savePreset);
    }
    // A reference into options and not a copy, so options.preset must stay as it is from here on
    // while the other fields change.
    const presets::Preset &preset = options.preset;
    // --answers may be on from the preset's answer pages.
    CheckCombination(table, given, [&](Id id) {
        // --answers is the one option that the preset can turn on; for every other id only the
        // command line counts.
        if (id != Id::Answers)
            return given.has(id);
        // --answers-only overrides the preset's answer pages, so --answers-only with --answers-at
        // end is refused even when the preset appends answers.
        return !given.has(Id::AnswersOnly)
            && (given.has(Id::Answers) || preset.layout.answerPages == report::AnswerPages::AfterQuestions);
    });
    // Without --preset these copies come from a default-made preset, so the code below needs no
    // separate case for it.
    options.simple = preset.simple;
    options.customRules = preset.custom.rules;
    options.advanced = preset.advanced;
    options.layout = preset.layout;
    options.rowSpacing = preset.rowSpacing;

    // The modes and their counts come from the command line when it names
    // any; from the preset's page otherwise.
    const bool modeGiven = given.has(Id::Simple) || given.has(Id::Custom) || given.has(Id::Advanced);
    // Stays the preset's page unless a mode was typed, and from here on decides which switches,
    // rules and action apply.
    presets::PresetPage page = preset.page;
    if (modeGiven) {
        // --custom goes before --simple: with both, the page is Custom and withSimple records the
        // simple exercises. --advanced beside either was refused by CheckCombination.
        page = given.has(Id::Advanced) ? presets::PresetPage::Advanced
            : given.has(Id::Custom)    ? presets::PresetPage::Custom
                                       : presets::PresetPage::Simple;
        options.withSimple = given.has(Id::Simple);
        if (given.has(Id::Simple)) {
            options.simple.countTexts = SimpleBatchSettings().countTexts; // the types not listed make none
            ParseSimpleCounts(given.value(Id::Simple), options.simple);
        }
        // Rules typed replace the preset's and are not added to them: a preset with three rules
        // and one --custom gives one rule.
        if (given.has(Id::Custom))
            options.customRules = given.values(Id::Custom);
    } else if (given.has(Id::Preset)) {
        // A preset saved on its simple page has simple exercises by itself; one saved on its
        // custom page has them only if it was saved with them.
        options.withSimple = page == presets::PresetPage::Simple
            || (page == presets::PresetPage::Custom && preset.custom.withSimple);
    }
    // Rules are checked only when the page uses them, so a faulty rule kept in a preset does not
    // stop a simple or advanced run.
    if (page == presets::PresetPage::Custom)
        CheckCustomRules(options.customRules, !given.has(Id::Custom));
    AdvancedBatchSettings &advanced = options.advanced;
    // The count is held as text, so the checked number is written back in plain form: "0020"
    // becomes "20".
    if (given.has(Id::Advanced))
        advanced.countText =
            QString::number(ParseInteger(QCoreApplication::translate("CommandLine", "--advanced 的题量"),
                                         given.value(Id::Advanced), 0, int(kMaxBatchQuestions)));
    if (given.has(Id::Operators))
        advanced.operators = ParseInteger(QCoreApplication::translate("CommandLine", "--operators 的运算符数量"),
                                          given.value(Id::Operators), kMinOperators, kMaxOperators);
    if (given.has(Id::Pairs))
        advanced.pairs = ParseInteger(QCoreApplication::translate("CommandLine", "--pairs 的括号对数"),
                                      given.value(Id::Pairs), 0, kMaxPairs);
    if (given.has(Id::Max))
        advanced.largestText =
            QString::number(ParseInteger(QCoreApplication::translate("CommandLine", "--max 的最大数"),
                                         given.value(Id::Max), 1, kMaxLargestOperand));
    // These three move one way only. --allow-negative can lift the preset's lower limit of 0 but
    // nothing here restores it, and --at-least-one and --integer can add a demand but not remove
    // one.
    advanced.atLeastZero = advanced.atLeastZero && !given.has(Id::AllowNegative);
    advanced.atLeastOne = advanced.atLeastOne || given.has(Id::AtLeastOne);
    advanced.integerOnly = advanced.integerOnly || given.has(Id::Integer);
    // Comes from the command line alone; a preset cannot turn it on.
    options.allowShort = given.has(Id::AllowShort);
    if (given.has(Id::Seed))
        options.seed = ParseSeed(given.value(Id::Seed));
    // The switches of the page the sheet is made from.
    const auto [pageAvoidsDuplicates, pageShuffles] =
        page == presets::PresetPage::Advanced ? std::pair{advanced.avoidDuplicates, advanced.shuffle}
        : page == presets::PresetPage::Custom ? std::pair{preset.custom.avoidDuplicates, preset.custom.shuffle}
                                              : std::pair{preset.simple.avoidDuplicates, preset.simple.shuffle};
    // Both options can only turn a switch of the page off: a preset that allows repeats still
    // allows them without --allow-repeats.
    options.avoidDuplicates = pageAvoidsDuplicates && !given.has(Id::AllowRepeats);
    options.shuffle = pageShuffles && !given.has(Id::NoShuffle);

    if (given.has(Id::Output))
        options.output = ParseOutputFile(given.value(Id::Output));
    // CheckCombination has refused --answers beside --answers-only, so at most one of these two
    // lines takes effect; with neither, the preset's choice stays.
    if (given.has(Id::Answers))
        options.layout.answerPages = report::AnswerPages::AfterQuestions;
    if (given.has(Id::AnswersOnly))
        options.layout.answerPages = report::AnswerPages::Only;
    if (given.has(Id::AnswersAt)) {
        // Compared exactly, so "Each" or an empty value is refused.
        const QString place = given.value(Id::AnswersAt);
        if (place == QLatin1String("each"))
            options.layout.answerPlace = report::AnswerPlace::AfterEachSheet;
        else if (place == QLatin1String("end"))
            options.layout.answerPlace = report::AnswerPlace::AtEnd;
        else
            throw UsageError(QCoreApplication::translate("CommandLine", "--answers-at 的参数应为 each 或 end, 而不是 \"%1\"")
                                 .arg(QuotedArgument(place)));
    }
    if (given.has(Id::Copies))
        options.copies = ParseInteger(QCoreApplication::translate("CommandLine", "--copies 的份数"),
                                      given.value(Id::Copies), 1, kMaxSetVariants);
    if (given.has(Id::Roster)) {
        // Only the path is kept; a roster that does not exist is found out when it is read.
        options.rosterPath = given.value(Id::Roster);
        if (options.rosterPath.isEmpty())
            throw UsageError(QCoreApplication::translate("CommandLine", "--roster 的文件名为空"));
        // Qt would open another name in its place.
        if (HoldsUndecodableBytes(options.rosterPath))
            throw UsageError(QCoreApplication::translate("CommandLine", "--roster 的文件名不是有效的 UTF-8 文本: \"%1\"")
                                 .arg(ShowUndecodableBytes(options.rosterPath)));
    }
    if (given.has(Id::Code)) {
        options.code = given.value(Id::Code);
        if (const std::optional<unsigned char> byte = FirstUndecodableByte(options.code))
            throw UsageError(QCoreApplication::translate("CommandLine", "卷号里有无法识别的字节 %1").arg(ByteName(*byte)));
    }
    // The preset's class makes the file a set, unless the command line names
    // its own or asks for the one sheet of a code.
    if (given.has(Id::Output) && !given.has(Id::Copies) && !given.has(Id::Roster) && !given.has(Id::Code)) {
        // Names win over a number of copies. One copy is a single sheet and no set, so it leaves
        // options.copies untouched.
        if (!preset.classSet.names.isEmpty())
            options.rosterNames = preset.classSet.names;
        else if (preset.classSet.copies > 1)
            options.copies = preset.classSet.copies;
    }
    // The preset's setting counts only when a file is written. The option itself counts at once,
    // and CheckRun refuses it later if nothing is written or saved.
    options.printCode = given.has(Id::PrintCode) || (given.has(Id::Output) && preset.classSet.printCode);
    // Must come after the copies and the roster are settled, from the command line or the preset,
    // because the tests below ask about them.
    if (options.output) {
        const QString &path = options.output->path;
        const bool perName = path.contains(QLatin1String("{name}"));
        // Two tests for two messages: {n} needs only a set of sheets, while {name} needs names as
        // well.
        if ((perName || path.contains(QLatin1String("{n}"))) && !options.isSet())
            throw UsageError(QCoreApplication::translate("CommandLine", "文件名中的 {name} 和 {n} 只用于 --copies 或 --roster"));
        if (perName && !options.hasNames())
            throw UsageError(QCoreApplication::translate("CommandLine", "文件名中的 {name} 只用于 --roster"));
    }
    if (given.has(Id::Columns))
        options.layout.columns = ParseInteger(QCoreApplication::translate("CommandLine", "--columns 的列数"),
                                              given.value(Id::Columns), report::kColumnLimits);
    if (given.has(Id::FontSize))
        options.layout.fontSize = ParseInteger(QCoreApplication::translate("CommandLine", "--font-size 的字号"),
                                               given.value(Id::FontSize), report::kFontSizeLimits);
    if (given.has(Id::Font)) {
        options.layout.fontFamily = given.value(Id::Font); // checked against the installed fonts later
        // Trimming serves only this test for a blank name; the family is stored as it was typed.
        if (options.layout.fontFamily.trimmed().isEmpty())
            throw UsageError(QCoreApplication::translate("CommandLine", "--font 的字体名为空"));
    }
    // A value such as "-2" is read as a number only where these limits start below 0; the minus is
    // refused otherwise.
    if (given.has(Id::RowSpacing))
        options.rowSpacing = ParseInteger(QCoreApplication::translate("CommandLine", "--row-spacing 的行距"),
                                          given.value(Id::RowSpacing), report::kRowSpacingLimits);

    // Stray words are reported after the option values, so a bad value is named first, and only
    // the first stray word is shown. The hint helps when a full-width comma or digit is in it.
    if (const QStringList stray = parser.positionalArguments(); !stray.isEmpty())
        throw UsageError(QCoreApplication::translate("CommandLine", "多余的参数 \"%1\"%2")
                             .arg(QuotedArgument(stray.first()), FullWidthHint(stray.first())));
    const bool saving = given.has(Id::SavePreset);
    // With a mode, -o or --count-only there is a run to make, so the action is that of the run and
    // options.savePreset alone records the wish to save.
    if (saving && !modeGiven && !given.has(Id::Output) && !given.has(Id::CountOnly)) {
        options.action = CommandLineAction::SavePreset;
    } else if (modeGiven || given.has(Id::Preset)) {
        // A preset is enough without a mode, its page choosing the run. --count-only changes only
        // a custom page; on another page the action stays that page's, and CheckRun then refuses
        // the option.
        if (page == presets::PresetPage::Advanced)
            options.action = CommandLineAction::Advanced;
        else if (page == presets::PresetPage::Custom)
            options.action = given.has(Id::CountOnly) ? CommandLineAction::CountOnly : CommandLineAction::Custom;
        else
            options.action = CommandLineAction::Simple;
    } else {
        // Also reached by -o or --count-only without a mode and a preset, even beside
        // --save-preset, as there is nothing to make a sheet from.
        throw UsageError(QCoreApplication::translate("CommandLine", "缺少出题模式 --simple, --custom 或 --advanced"));
    }
    // Every value has been read by now, so a malformed value is reported before an option that
    // does not belong to the run.
    CheckRun(table, given, options.action);
    return options;
}

} // namespace numerelle::cli
