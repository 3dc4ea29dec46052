#include "options.h"

#include "argumentbytes.h"
#include "displaytext.h"

#include "core/classset.h"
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

UserError UsageError(const QString &message)
{
    return UserError(message + QCoreApplication::translate("CommandLine", " (用 --help 查看用法)"));
}

const OptionEntry *FindOption(const std::vector<OptionEntry> &table, QStringView name)
{
    for (const OptionEntry &entry : table)
        for (const QString &entryName : entry.names)
            if (entryName == name)
                return &entry;
    return nullptr;
}

const OptionEntry &Option(const std::vector<OptionEntry> &table, OptionId id)
{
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

QString UnknownOption(const QString &argument)
{
    return QCoreApplication::translate("CommandLine", "未知选项 \"%1\"").arg(QuotedArgument(argument));
}

QString MissingValue(const QString &name)
{
    return QCoreApplication::translate("CommandLine", "选项 %1 缺少参数").arg(name);
}

QString UnexpectedValue(const QString &name)
{
    return QCoreApplication::translate("CommandLine", "选项 %1 不带参数").arg(name);
}

// The first argument, in order, that the parser stumbled on: it says only
// that something failed, and in English.
QString SyntaxFault(const std::vector<OptionEntry> &table, const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--"))
            break; // everything after it is a plain argument
        if (argument.startsWith(QLatin1String("--"))) {
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            const QString name = equals < 0 ? argument : argument.left(equals);
            const OptionEntry *entry = FindOption(table, QStringView(name).mid(2));
            if (!entry)
                return UnknownOption(name);
            if (entry->valueName.isEmpty() && equals >= 0)
                return UnexpectedValue(name);
            if (!entry->valueName.isEmpty() && equals < 0 && ++i == arguments.size())
                return MissingValue(name);
        } else if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            // Short options run together: "-h", "-o file", "-ofile".
            for (qsizetype pos = 1; pos < argument.size(); ++pos) {
                const OptionEntry *entry = FindOption(table, QStringView(argument).mid(pos, 1));
                const QString name = QStringLiteral("-") + argument.at(pos);
                if (!entry)
                    return UnknownOption(argument);
                if (!entry->valueName.isEmpty()) {
                    if (pos + 1 == argument.size() && ++i == arguments.size())
                        return MissingValue(name);
                    break;
                }
                if (pos + 1 < argument.size() && argument.at(pos + 1) == QLatin1Char('='))
                    return UnexpectedValue(name);
            }
        }
    }
    return QCoreApplication::translate("CommandLine", "无法读取命令行");
}

// Full-width digits and commas, as a Chinese input method types them, look
// like the plain ones but are not.
QString FullWidthHint(const QString &text)
{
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
    const bool negative = lowest < 0 && text.startsWith(QLatin1Char('-'));
    const QStringView digits = QStringView(text).mid(negative ? 1 : 0);
    bool valid = !digits.isEmpty();
    long long value = 0;
    for (const QChar c : digits) {
        valid = valid && c >= QLatin1Char('0') && c <= QLatin1Char('9');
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
    return int(value);
}

int ParseInteger(const QString &what, const QString &text, report::SettingLimits limits)
{
    return ParseInteger(what, text, limits.minimum, limits.maximum);
}

// "T=N[,T=N...]"; the counts go to the batch in their plain decimal form.
void ParseSimpleCounts(const QString &value, SimpleBatchSettings &settings)
{
    bool named[kExerciseTypeCount] = {};
    const QStringList items = value.split(QLatin1Char(','));
    for (const QString &item : items) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals < 0)
            throw UsageError(QCoreApplication::translate("CommandLine", "--simple 的参数 \"%1\" 应为 题型=题数%2")
                                 .arg(QuotedArgument(item), FullWidthHint(item)));
        const QString typeText = item.left(equals);
        bool digitsOnly = !typeText.isEmpty() && typeText.size() <= 2;
        for (QChar c : typeText)
            digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const int type = digitsOnly ? typeText.toInt() : 0;
        if (type < 1 || type > kExerciseTypeCount)
            throw UsageError(QCoreApplication::translate("CommandLine", "题型 \"%1\" 无效, 应为 1 到 %2%3")
                                 .arg(QuotedArgument(typeText), QString::number(kExerciseTypeCount),
                                      FullWidthHint(typeText)));
        if (named[type - 1])
            throw UsageError(QCoreApplication::translate("CommandLine", "题型 %1 重复出现").arg(type));
        named[type - 1] = true;
        const int count =
            ParseInteger(QCoreApplication::translate("CommandLine", "--simple 题型 %1 的题数").arg(type),
                         item.mid(equals + 1), 0, int(kMaxBatchQuestions));
        settings.countTexts[type - 1] = QString::number(count);
    }
}

// "0xFF": how a message names a byte.
QString ByteName(unsigned char byte)
{
    return QStringLiteral("0x") + QString::number(byte, 16).rightJustified(2, u'0').toUpper();
}

// Each rule is read now, so that a malformed one is a usage error naming
// its wrong item; the batch reads them again. A byte that is not UTF-8 is
// named before the rule is read: read, it would only make some item wrong.
void CheckCustomRules(const QStringList &rules, bool fromPreset)
{
    for (qsizetype i = 0; i < rules.size(); ++i) {
        QString fault;
        if (const std::optional<unsigned char> byte = FirstUndecodableByte(rules[i]); byte && !fromPreset) {
            fault = QCoreApplication::translate("CommandLine", "规则里有无法识别的字节 %1 (规则须是 UTF-8 文本)")
                        .arg(ByteName(*byte));
        } else {
            try {
                ParseCustomRule(rules[i]);
                continue;
            } catch (const UserError &error) {
                fault = error.message();
            }
        }
        const QString prefix = rules.size() > 1
            ? QCoreApplication::translate("CommandLine", "第 %1 条规则: ").arg(i + 1)
            : QString();
        throw UsageError((fromPreset ? QStringLiteral("--preset: ") : QString()) + prefix + fault);
    }
}

std::uint32_t ParseSeed(const QString &text)
{
    bool valid = !text.isEmpty() && text.size() <= 10;
    std::uint64_t value = 0;
    for (QChar c : text) {
        valid = valid && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (valid)
            value = value * 10 + std::uint64_t(c.unicode() - '0');
    }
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
        QStringList extensions = report::exportExtensions();
        const QString last = extensions.takeLast();
        throw UsageError(QCoreApplication::translate("CommandLine", "文件 \"%1\" 的扩展名应为 %2 或 %3")
                             .arg(EscapedForLine(path), extensions.join(QStringLiteral(", ")), last));
    }
    return {path, format};
}

// The options given, read from the parser by what they are for.
class GivenOptions
{
public:
    GivenOptions(const std::vector<OptionEntry> &table, const QCommandLineParser &parser)
        : m_table(table), m_parser(parser)
    {
    }

    bool has(OptionId id) const { return m_parser.isSet(name(id)); }
    QStringList values(OptionId id) const { return m_parser.values(name(id)); }
    QString value(OptionId id) const { return m_parser.value(name(id)); }
    QString shown(OptionId id) const { return Shown(Option(m_table, id)); }
    const std::vector<OptionEntry> &table() const { return m_table; }

    // The first of `ids` that was given, for "only goes with" messages.
    std::optional<OptionId> firstGiven(std::initializer_list<OptionId> ids) const
    {
        for (OptionId id : ids)
            if (has(id))
                return id;
        return std::nullopt;
    }

private:
    QString name(OptionId id) const { return Option(m_table, id).names.last(); }

    const std::vector<OptionEntry> &m_table;
    const QCommandLineParser &m_parser;
};

void RequireWith(const GivenOptions &given, std::initializer_list<OptionId> dependent, bool requirementMet,
                 const QString &requirement)
{
    if (requirementMet)
        return;
    if (const std::optional<OptionId> id = given.firstGiven(dependent))
        throw UsageError(QCoreApplication::translate("CommandLine", "选项 %1 只用于 %2")
                             .arg(given.shown(*id), requirement));
}

presets::Preset ReadPreset(const QString &argument)
{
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
    return argument.contains(QLatin1Char('/')) || argument.endsWith(QLatin1String(".json"), Qt::CaseInsensitive);
}

presets::Preset PresetOfOptions(const CommandLineOptions &options)
{
    using presets::PresetPage;
    presets::Preset preset = options.preset;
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
    preset.simple.countTexts = options.simple.countTexts;
    const AdvancedBatchSettings advanced = preset.advanced;
    preset.advanced = options.advanced;
    preset.advanced.avoidDuplicates = advanced.avoidDuplicates;
    preset.advanced.shuffle = advanced.shuffle;
    preset.advanced.decimalSeparator.clear();
    preset.custom.rules = options.customRules;
    // The command line's two switches are those of the page it used.
    switch (preset.page) {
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
        preset.classSet.names = ReadRosterFile(options.rosterPath);
        preset.classSet.copies = 1;
    } else if (options.copies > 0) {
        preset.classSet.names.clear();
        preset.classSet.copies = options.copies;
    }
    preset.classSet.printCode = preset.classSet.printCode || options.printCode;
    return preset;
}

std::vector<OptionEntry> CommandLineOptionTable()
{
    const AdvancedBatchSettings advanced;
    using G = OptionGroup;
    return {
        {OptionId::Simple, {QStringLiteral("simple")}, QStringLiteral("T=N[,T=N...]"),
         QCoreApplication::translate("CommandLine", "简单模式: 题型 T (1 到 %1) 出 N 道题; 未列出的题型不出题;\n"
                                                    "各题型合计最多 %2 道")
             .arg(kExerciseTypeCount)
             .arg(kMaxBatchQuestions),
         G::Questions},
        {OptionId::Custom, {QStringLiteral("custom")}, QCoreApplication::translate("CommandLine", "规则"),
         QCoreApplication::translate("CommandLine", "自定义题: 按规则出题, 规则的写法见下文 \"自定义规则\";\n"
                                                    "可给多次, 也可与 --simple 同用: 先出简单题, 再按给出的顺序\n"
                                                    "出各条规则的题, 然后打乱和对齐"),
         G::Questions},
        {OptionId::CountOnly, {QStringLiteral("count-only")}, QString(),
         QCoreApplication::translate("CommandLine", "不出题, 只数出每条 --custom 规则能出多少道不同的题:\n"
                                                    "每条一行, 题数、制表符、规则; 约一秒数不完时是抽样估计 \"约 …\""),
         G::Questions},
        {OptionId::Advanced, {QStringLiteral("advanced")}, QStringLiteral("N"),
         QCoreApplication::translate("CommandLine", "高级模式: 出 N 道四则运算题 (0 到 %1)").arg(kMaxBatchQuestions),
         G::Questions},
        {OptionId::Operators, {QStringLiteral("operators")}, QStringLiteral("A"),
         QCoreApplication::translate("CommandLine", "每题的运算符数量 (%1 到 %2, 默认 %3)")
             .arg(kMinOperators)
             .arg(kMaxOperators)
             .arg(advanced.operators),
         G::Questions},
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
         G::Questions},
        {OptionId::Max, {QStringLiteral("max")}, QStringLiteral("M"),
         QCoreApplication::translate("CommandLine", "最大数限制 (1 到 %1, 默认 %2)")
             .arg(kMaxLargestOperand)
             .arg(advanced.largestText),
         G::Questions},
        {OptionId::AllowNegative, {QStringLiteral("allow-negative")}, QString(),
         QCoreApplication::translate("CommandLine", "允许答案为负数 (默认答案必须 >= 0)"), G::Questions},
        {OptionId::AtLeastOne, {QStringLiteral("at-least-one")}, QString(), QCoreApplication::translate("CommandLine", "答案必须 >= 1 (默认不限)"),
         G::Questions},
        {OptionId::Integer, {QStringLiteral("integer")}, QString(), QCoreApplication::translate("CommandLine", "答案必须是整数 (默认不限)"), G::Questions},
        {OptionId::AllowShort, {QStringLiteral("allow-short")}, QString(),
         QCoreApplication::translate("CommandLine", "符合条件的不同题目不够时照样写入文件 (默认: 不写文件, 退出状态 2)"), G::Questions},
        {OptionId::Seed, {QStringLiteral("seed")}, QStringLiteral("S"),
         QCoreApplication::translate("CommandLine", "随机数种子 (0 到 4294967295, 默认取自时钟); 同一种子出同一份题;\n写文件时摘要行给出所用的种子"),
         G::Questions},
        {OptionId::AllowRepeats, {QStringLiteral("allow-repeats")}, QString(),
         QCoreApplication::translate("CommandLine", "允许重复题目 (默认避免重复; 简单模式在题库量以内;\n自定义题也不重复卷上其他的题; 允许时可以比不同的题多)"), G::Questions},
        {OptionId::NoShuffle, {QStringLiteral("no-shuffle")}, QString(),
         QCoreApplication::translate("CommandLine", "不打乱顺序 (默认打乱; 不打乱时简单模式按题型顺序, 高级模式按出题顺序)"), G::Questions},
        {OptionId::Output, {QStringLiteral("o"), QStringLiteral("output")}, QCoreApplication::translate("CommandLine", "文件"),
         QCoreApplication::translate("CommandLine", "把练习卷写入文件, 格式由扩展名决定: %1\n"
                                                    "(其他扩展名算用法错误); 已有的同名文件只在写成功后才被替换")
             .arg(report::exportExtensions().join(QLatin1Char(' '))),
         G::Output},
        {OptionId::Answers, {QStringLiteral("answers")}, QString(),
         QCoreApplication::translate("CommandLine", "在题目页之后附上答案页: 每题后写出答案, 如 12+7=19,\n"
            "有余数的除法写成 商……余, 如 25÷10=2……5"),
         G::Output},
        {OptionId::AnswersOnly, {QStringLiteral("answers-only")}, QString(),
         QCoreApplication::translate("CommandLine", "只写答案页, 不写题目页 (用同一种子另存一份答案)\n"
            "(--answers 和 --answers-only 只与 -o 一起使用, 只能选一个)"),
         G::Output},
        {OptionId::AnswersAt, {QStringLiteral("answers-at")}, QStringLiteral("each|end"),
         QCoreApplication::translate("CommandLine", "与 --answers 同用: 一个班的练习卷, 答案页放在哪里。each 每份卷之后\n"
            "(双面打印时答案在卷子背面), end 全部放在最后 (默认), 顺序与卷子相同;\n"
            "每份写一个文件时, 答案总在各自的卷子之后。单份练习卷不受影响"),
         G::Output},
        {OptionId::Copies, {QStringLiteral("copies")}, QStringLiteral("V"),
         QCoreApplication::translate("CommandLine", "一个班的练习卷: V 份 (1 到 %1), 每份题型和题数相同, 题目不同;\n"
                                                    "每页页脚左边印卷号")
             .arg(kMaxSetVariants),
         G::Output},
        {OptionId::Roster, {QStringLiteral("roster")}, QCoreApplication::translate("CommandLine", "名单"),
         QCoreApplication::translate("CommandLine", "按名单出卷, 每个名字一份, 名字印在 \"姓名:\" 后面; 名单是 UTF-8 或 GBK 文本,\n"
            "每行一个名字 (空行不算), 也可以是 CSV 文件 (取第一列);\n"
            "-o 的文件名含 {name} 或 {n} 时每份写一个文件, 如 -o '三年级二班/{name}.pdf'"),
         G::Output},
        {OptionId::Code, {QStringLiteral("code")}, QCoreApplication::translate("CommandLine", "卷号"),
         QCoreApplication::translate("CommandLine", "按卷号重出那一份练习卷; 题目设置须与出卷时相同 (规则只看意思, 不看写法)"), G::Output},
        {OptionId::PrintCode, {QStringLiteral("print-code")}, QString(), QCoreApplication::translate("CommandLine", "单份练习卷也在页脚印卷号"), G::Output},
        {OptionId::Columns, {QStringLiteral("columns")}, QStringLiteral("N"),
         QCoreApplication::translate("CommandLine", "列数, 即每行题数 (%1 到 %2, 默认 %3)")
             .arg(report::kColumnLimits.minimum)
             .arg(report::kColumnLimits.maximum)
             .arg(report::kColumnLimits.initial),
         G::Layout},
        {OptionId::FontSize, {QStringLiteral("font-size")}, QStringLiteral("N"),
         QCoreApplication::translate("CommandLine", "题目字号, 单位为磅 (%1 到 %2, 默认 %3)")
             .arg(report::kFontSizeLimits.minimum)
             .arg(report::kFontSizeLimits.maximum)
             .arg(report::kFontSizeLimits.initial),
         G::Layout},
        {OptionId::Font, {QStringLiteral("font")}, QCoreApplication::translate("CommandLine", "字体"),
         QCoreApplication::translate("CommandLine", "题目字体 (默认 \"%1\"); 须是已安装的字体\n"
                                                    "(fc-list : family 可列出), 或 黑体, 宋体")
             .arg(report::DefaultFontFamily()),
         G::Layout},
        {OptionId::RowSpacing, {QStringLiteral("row-spacing")}, QStringLiteral("K"),
         QCoreApplication::translate("CommandLine",
                                     "行距 (%1 到 %2, 默认 %3): K 为正时相当于按 K 次 \"行距\" 加号,\n"
                                     "为负时相当于按 -K 次减号, 减到各行题目将要重叠为止; 每次 1.32 毫米")
             .arg(report::kRowSpacingLimits.minimum)
             .arg(report::kRowSpacingLimits.maximum)
             .arg(report::kRowSpacingLimits.initial),
         G::Layout},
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
         G::Presets},
        {OptionId::Help, {QStringLiteral("h"), QStringLiteral("help")}, QString(), QCoreApplication::translate("CommandLine", "显示本帮助"), G::Other},
        {OptionId::Version, {QStringLiteral("version")}, QString(), QCoreApplication::translate("CommandLine", "显示版本"), G::Other},
        {OptionId::Lang, {QStringLiteral("lang")}, QCoreApplication::translate("CommandLine", "语言"),
         QCoreApplication::translate("CommandLine", "界面语言: zh (中文) 或 en (英文); 默认按系统的语言设置"), G::Other},
    };
}

CommandLineOptions ParseCommandLine(const QStringList &arguments,
                                    const std::function<void(const QString &)> &chooseLanguage)
{
    CommandLineOptions options;
    if (arguments.isEmpty())
        return options;

    const std::vector<OptionEntry> table = CommandLineOptionTable();
    QCommandLineParser parser;
    for (const OptionEntry &entry : table)
        parser.addOption(QCommandLineOption(entry.names, entry.description, entry.valueName));
    // The parser takes the first argument for the program's name.
    if (!parser.parse(QStringList{QStringLiteral("numerelle")} + arguments))
        throw UsageError(SyntaxFault(table, arguments));
    const GivenOptions given(table, parser);
    using Id = OptionId;

    if (given.has(Id::Lang)) {
        const QString language = given.value(Id::Lang);
        if (language != QLatin1String("zh") && language != QLatin1String("en"))
            throw UsageError(QCoreApplication::translate("CommandLine", "--lang 的参数应为 zh 或 en, 而不是 \"%1\"")
                                 .arg(QuotedArgument(language)));
        options.language = language;
        if (chooseLanguage)
            chooseLanguage(language);
    }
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
    if (given.has(Id::Advanced) && (given.has(Id::Simple) || given.has(Id::Custom)))
        throw UsageError(QCoreApplication::translate("CommandLine", "只能选择一种出题模式"));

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
        options.savePreset = given.value(Id::SavePreset);
        if (!NamesPresetFile(options.savePreset))
            presets::PresetStore::checkedName(options.savePreset);
    }
    const presets::Preset &preset = options.preset;
    options.simple = preset.simple;
    options.customRules = preset.custom.rules;
    options.advanced = preset.advanced;
    options.layout = preset.layout;
    options.rowSpacing = preset.rowSpacing;

    // The modes and their counts come from the command line when it names
    // any; from the preset's page otherwise.
    const bool modeGiven = given.has(Id::Simple) || given.has(Id::Custom) || given.has(Id::Advanced);
    presets::PresetPage page = preset.page;
    if (modeGiven) {
        page = given.has(Id::Advanced) ? presets::PresetPage::Advanced
            : given.has(Id::Custom)    ? presets::PresetPage::Custom
                                       : presets::PresetPage::Simple;
        options.withSimple = given.has(Id::Simple);
        if (given.has(Id::Simple)) {
            options.simple.countTexts = SimpleBatchSettings().countTexts; // the types not listed make none
            ParseSimpleCounts(given.value(Id::Simple), options.simple);
        }
        if (given.has(Id::Custom))
            options.customRules = given.values(Id::Custom);
    } else if (given.has(Id::Preset)) {
        options.withSimple = page == presets::PresetPage::Simple
            || (page == presets::PresetPage::Custom && preset.custom.withSimple);
    }
    if (page == presets::PresetPage::Custom)
        CheckCustomRules(options.customRules, !given.has(Id::Custom));
    AdvancedBatchSettings &advanced = options.advanced;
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
    advanced.atLeastZero = advanced.atLeastZero && !given.has(Id::AllowNegative);
    advanced.atLeastOne = advanced.atLeastOne || given.has(Id::AtLeastOne);
    advanced.integerOnly = advanced.integerOnly || given.has(Id::Integer);
    options.allowShort = given.has(Id::AllowShort);
    if (given.has(Id::Seed))
        options.seed = ParseSeed(given.value(Id::Seed));
    // The switches of the page the sheet is made from.
    const auto [pageAvoidsDuplicates, pageShuffles] =
        page == presets::PresetPage::Advanced ? std::pair{advanced.avoidDuplicates, advanced.shuffle}
        : page == presets::PresetPage::Custom ? std::pair{preset.custom.avoidDuplicates, preset.custom.shuffle}
                                              : std::pair{preset.simple.avoidDuplicates, preset.simple.shuffle};
    options.avoidDuplicates = pageAvoidsDuplicates && !given.has(Id::AllowRepeats);
    options.shuffle = pageShuffles && !given.has(Id::NoShuffle);

    if (given.has(Id::Output))
        options.output = ParseOutputFile(given.value(Id::Output));
    if (given.has(Id::Answers) && given.has(Id::AnswersOnly))
        throw UsageError(QCoreApplication::translate("CommandLine", "选项 --answers 和 --answers-only 只能选一个"));
    if (given.has(Id::Answers))
        options.layout.answerPages = report::AnswerPages::AfterQuestions;
    if (given.has(Id::AnswersOnly))
        options.layout.answerPages = report::AnswerPages::Only;
    if (given.has(Id::AnswersAt)) {
        const QString place = given.value(Id::AnswersAt);
        if (place == QLatin1String("each"))
            options.layout.answerPlace = report::AnswerPlace::AfterEachSheet;
        else if (place == QLatin1String("end"))
            options.layout.answerPlace = report::AnswerPlace::AtEnd;
        else
            throw UsageError(QCoreApplication::translate("CommandLine", "--answers-at 的参数应为 each 或 end, 而不是 \"%1\"")
                                 .arg(QuotedArgument(place)));
    }
    // --answers or a preset's answer pages after the questions.
    RequireWith(given, {Id::AnswersAt}, options.layout.answerPages == report::AnswerPages::AfterQuestions,
                QStringLiteral("--answers"));
    if (given.has(Id::Copies) && given.has(Id::Roster))
        throw UsageError(QCoreApplication::translate("CommandLine", "选项 --copies 和 --roster 只能选一个"));
    if (given.has(Id::Copies))
        options.copies = ParseInteger(QCoreApplication::translate("CommandLine", "--copies 的份数"),
                                      given.value(Id::Copies), 1, kMaxSetVariants);
    if (given.has(Id::Roster)) {
        options.rosterPath = given.value(Id::Roster);
        if (options.rosterPath.isEmpty())
            throw UsageError(QCoreApplication::translate("CommandLine", "--roster 的文件名为空"));
        // Qt would open another name in its place.
        if (HoldsUndecodableBytes(options.rosterPath))
            throw UsageError(QCoreApplication::translate("CommandLine", "--roster 的文件名不是有效的 UTF-8 文本: \"%1\"")
                                 .arg(ShowUndecodableBytes(options.rosterPath)));
    }
    if (given.has(Id::Code)) {
        if (const std::optional<Id> id = given.firstGiven({Id::Copies, Id::Roster, Id::Seed}))
            throw UsageError(QCoreApplication::translate("CommandLine", "选项 %1 不能与 --code 一起使用")
                                 .arg(given.shown(*id)));
        options.code = given.value(Id::Code);
        if (const std::optional<unsigned char> byte = FirstUndecodableByte(options.code))
            throw UsageError(QCoreApplication::translate("CommandLine", "卷号里有无法识别的字节 %1").arg(ByteName(*byte)));
    }
    // The preset's class makes the file a set, unless the command line names
    // its own or asks for the one sheet of a code.
    if (given.has(Id::Output) && !given.has(Id::Copies) && !given.has(Id::Roster) && !given.has(Id::Code)) {
        if (!preset.classSet.names.isEmpty())
            options.rosterNames = preset.classSet.names;
        else if (preset.classSet.copies > 1)
            options.copies = preset.classSet.copies;
    }
    options.printCode = given.has(Id::PrintCode) || (given.has(Id::Output) && preset.classSet.printCode);
    if (options.output) {
        const QString &path = options.output->path;
        const bool perName = path.contains(QLatin1String("{name}"));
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
        if (options.layout.fontFamily.trimmed().isEmpty())
            throw UsageError(QCoreApplication::translate("CommandLine", "--font 的字体名为空"));
    }
    if (given.has(Id::RowSpacing))
        options.rowSpacing = ParseInteger(QCoreApplication::translate("CommandLine", "--row-spacing 的行距"),
                                          given.value(Id::RowSpacing), report::kRowSpacingLimits);

    if (const QStringList stray = parser.positionalArguments(); !stray.isEmpty())
        throw UsageError(QCoreApplication::translate("CommandLine", "多余的参数 \"%1\"%2")
                             .arg(QuotedArgument(stray.first()), FullWidthHint(stray.first())));
    const bool saving = given.has(Id::SavePreset);
    if (saving && !modeGiven && !given.has(Id::Output) && !given.has(Id::CountOnly)) {
        options.action = CommandLineAction::SavePreset;
    } else if (modeGiven || given.has(Id::Preset)) {
        if (page == presets::PresetPage::Advanced)
            options.action = CommandLineAction::Advanced;
        else if (page == presets::PresetPage::Custom)
            options.action = given.has(Id::CountOnly) ? CommandLineAction::CountOnly : CommandLineAction::Custom;
        else
            options.action = CommandLineAction::Simple;
    } else {
        throw UsageError(QCoreApplication::translate("CommandLine", "缺少出题模式 --simple, --custom 或 --advanced"));
    }
    const CommandLineAction action = options.action;

    RequireWith(given, {Id::Operators, Id::Pairs, Id::Max, Id::AllowNegative, Id::AtLeastOne, Id::Integer},
                action == CommandLineAction::Advanced || action == CommandLineAction::SavePreset,
                QStringLiteral("--advanced"));
    RequireWith(given, {Id::AllowShort}, action == CommandLineAction::Advanced, QStringLiteral("--advanced"));
    RequireWith(given, {Id::CountOnly}, action == CommandLineAction::CountOnly, QStringLiteral("--custom"));
    RequireWith(given, {Id::Answers, Id::AnswersOnly, Id::AnswersAt, Id::Columns, Id::FontSize, Id::Font, Id::RowSpacing},
                given.has(Id::Output) || saving, QStringLiteral("-o/--output"));
    RequireWith(given, {Id::Copies, Id::Roster, Id::PrintCode}, given.has(Id::Output) || saving,
                QStringLiteral("-o/--output"));
    // Counting draws nothing and writes no sheet.
    if (given.has(Id::CountOnly))
        if (const std::optional<Id> id = given.firstGiven({Id::Simple, Id::Seed, Id::AllowRepeats, Id::NoShuffle,
                                                           Id::Output, Id::SavePreset, Id::Code}))
            throw UsageError(QCoreApplication::translate("CommandLine", "选项 %1 不能与 --count-only 一起使用")
                                 .arg(given.shown(*id)));
    return options;
}

} // namespace numerelle::cli
