#include "options.h"

#include "displaytext.h"

#include "core/error.h"
#include "core/expressionbuilder.h"

namespace numerelle::cli {

namespace {

UserError UsageError(const QString &message)
{
    return UserError(message + QStringLiteral(" (用 --help 查看用法)"));
}

// Walks the arguments; an option's value is either glued on with "=" or the
// next argument.
class ArgumentReader
{
public:
    explicit ArgumentReader(const QStringList &arguments) : m_arguments(arguments) {}

    bool atEnd() const { return m_next >= m_arguments.size(); }

    // Takes the next argument and splits "--name=value".
    void advance()
    {
        const QString argument = m_arguments[m_next++];
        const qsizetype equals = argument.startsWith(QLatin1String("--")) ? argument.indexOf(QLatin1Char('=')) : -1;
        m_name = equals < 0 ? argument : argument.left(equals);
        m_inlineValue = equals < 0 ? std::optional<QString>() : argument.mid(equals + 1);
    }

    const QString &name() const { return m_name; }

    QString value()
    {
        if (m_inlineValue)
            return *m_inlineValue;
        if (atEnd())
            throw UsageError(QStringLiteral("选项 %1 缺少参数").arg(m_name));
        return m_arguments[m_next++];
    }

    void expectNoValue() const
    {
        if (m_inlineValue)
            throw UsageError(QStringLiteral("选项 %1 不带参数").arg(m_name));
    }

private:
    const QStringList &m_arguments;
    qsizetype m_next = 0;
    QString m_name;
    std::optional<QString> m_inlineValue;
};

void SetAction(CommandLineOptions &options, CommandLineAction action, const QString &option)
{
    if (options.action == action)
        throw UsageError(QStringLiteral("选项 %1 重复出现").arg(option));
    if (options.action != CommandLineAction::Usage)
        throw UsageError(QStringLiteral("只能选择一种出题模式"));
    options.action = action;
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
        hint += QStringLiteral(" (请用半角数字 0-9, 不要用全角数字)");
    if (comma)
        hint += QStringLiteral(" (请用半角逗号 \",\" 分隔, 不要用全角逗号)");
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
        throw UsageError(QStringLiteral("%1应为 %2 到 %3 的整数, 而不是 \"%4\"%5")
                             .arg(what, QString::number(lowest), QString::number(highest), QuotedArgument(text),
                                  FullWidthHint(text)));
    return int(value);
}

// "T=N[,T=N...]"; the counts go to the batch in their plain decimal form.
void ParseSimpleCounts(const QString &value, SimpleBatchSettings &settings)
{
    bool named[kExerciseTypeCount] = {};
    const QStringList items = value.split(QLatin1Char(','));
    for (const QString &item : items) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        if (equals < 0)
            throw UsageError(QStringLiteral("--simple 的参数 \"%1\" 应为 题型=题数%2")
                                 .arg(QuotedArgument(item), FullWidthHint(item)));
        const QString typeText = item.left(equals);
        bool digitsOnly = !typeText.isEmpty() && typeText.size() <= 2;
        for (QChar c : typeText)
            digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const int type = digitsOnly ? typeText.toInt() : 0;
        if (type < 1 || type > kExerciseTypeCount)
            throw UsageError(QStringLiteral("题型 \"%1\" 无效, 应为 1 到 %2%3")
                                 .arg(QuotedArgument(typeText), QString::number(kExerciseTypeCount),
                                      FullWidthHint(typeText)));
        if (named[type - 1])
            throw UsageError(QStringLiteral("题型 %1 重复出现").arg(type));
        named[type - 1] = true;
        const int count = ParseInteger(QStringLiteral("--simple 题型 %1 的题数").arg(type), item.mid(equals + 1), 0,
                                       int(kMaxBatchQuestions));
        settings.countTexts[type - 1] = QString::number(count);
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
        throw UsageError(QStringLiteral("种子 \"%1\" 无效, 应为 0 到 4294967295 的整数%2")
                             .arg(QuotedArgument(text), FullWidthHint(text)));
    return std::uint32_t(value);
}

// Notes the options that only mean something together with another one
// (the advanced mode, the output file); one that takes a value may be given
// once.
class DependentOptions
{
public:
    explicit DependentOptions(QString requirement) : m_requirement(std::move(requirement)) {}

    void seen(const QString &option, bool takesValue = false)
    {
        if (takesValue && m_seen.contains(option))
            throw UsageError(QStringLiteral("选项 %1 重复出现").arg(option));
        m_seen << option;
    }
    void check(bool requirementMet) const
    {
        if (!requirementMet && !m_seen.isEmpty())
            throw UsageError(QStringLiteral("选项 %1 只用于 %2").arg(m_seen.first(), m_requirement));
    }

private:
    QString m_requirement;
    QStringList m_seen;
};

OutputFile ParseOutputFile(const QString &option, const QString &path)
{
    if (path.isEmpty())
        throw UsageError(QStringLiteral("%1 的文件名为空").arg(option));
    const report::ExportFormat *format = report::FindExportFormatForPath(path);
    if (!format) {
        QStringList extensions = report::exportExtensions();
        const QString last = extensions.takeLast();
        throw UsageError(QStringLiteral("文件 \"%1\" 的扩展名应为 %2 或 %3")
                             .arg(EscapedForLine(path), extensions.join(QStringLiteral(", ")), last));
    }
    return {path, format};
}

} // namespace

CommandLineOptions ParseCommandLine(const QStringList &arguments)
{
    CommandLineOptions options;
    if (arguments.isEmpty())
        return options;

    ArgumentReader reader(arguments);
    DependentOptions advancedOnly(QStringLiteral("--advanced"));
    DependentOptions outputOnly(QStringLiteral("-o/--output"));
    AdvancedBatchSettings &advanced = options.advanced;
    while (!reader.atEnd()) {
        reader.advance();
        const QString &name = reader.name();
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            reader.expectNoValue();
            options.action = CommandLineAction::Help;
            return options;
        } else if (name == QLatin1String("--version")) {
            reader.expectNoValue();
            options.action = CommandLineAction::Version;
            return options;
        } else if (name == QLatin1String("--simple")) {
            SetAction(options, CommandLineAction::Simple, name);
            ParseSimpleCounts(reader.value(), options.simple);
        } else if (name == QLatin1String("--advanced")) {
            SetAction(options, CommandLineAction::Advanced, name);
            advanced.countText = QString::number(
                ParseInteger(QStringLiteral("--advanced 的题量"), reader.value(), 0, int(kMaxBatchQuestions)));
        } else if (name == QLatin1String("--operators")) {
            advancedOnly.seen(name, true);
            advanced.operators = ParseInteger(QStringLiteral("--operators 的运算符数量"), reader.value(), kMinOperators,
                                              kMaxOperators);
        } else if (name == QLatin1String("--pairs")) {
            advancedOnly.seen(name, true);
            advanced.pairs = ParseInteger(QStringLiteral("--pairs 的括号对数"), reader.value(), 0, kMaxPairs);
        } else if (name == QLatin1String("--max")) {
            advancedOnly.seen(name, true);
            advanced.largestText = QString::number(
                ParseInteger(QStringLiteral("--max 的最大数"), reader.value(), 1, kMaxLargestOperand));
        } else if (name == QLatin1String("--allow-negative")) {
            reader.expectNoValue();
            advancedOnly.seen(name);
            advanced.atLeastZero = false;
        } else if (name == QLatin1String("--at-least-one")) {
            reader.expectNoValue();
            advancedOnly.seen(name);
            advanced.atLeastOne = true;
        } else if (name == QLatin1String("--integer")) {
            reader.expectNoValue();
            advancedOnly.seen(name);
            advanced.integerOnly = true;
        } else if (name == QLatin1String("--allow-short")) {
            reader.expectNoValue();
            advancedOnly.seen(name);
            options.allowShort = true;
        } else if (name == QLatin1String("-o") || name == QLatin1String("--output")) {
            if (options.output)
                throw UsageError(QStringLiteral("选项 -o/--output 重复出现"));
            options.output = ParseOutputFile(name, reader.value());
        } else if (name == QLatin1String("--columns")) {
            outputOnly.seen(name, true);
            options.layout.columns = ParseInteger(QStringLiteral("--columns 的列数"), reader.value(),
                                                  report::kMinColumns, report::kMaxColumns);
        } else if (name == QLatin1String("--font-size")) {
            outputOnly.seen(name, true);
            options.layout.fontSize = ParseInteger(QStringLiteral("--font-size 的字号"), reader.value(),
                                                   kMinFontSizeOption, report::kMaxFontSize);
        } else if (name == QLatin1String("--font")) {
            outputOnly.seen(name, true);
            options.layout.fontFamily = reader.value(); // checked against the installed fonts later
            if (options.layout.fontFamily.trimmed().isEmpty())
                throw UsageError(QStringLiteral("--font 的字体名为空"));
        } else if (name == QLatin1String("--row-spacing")) {
            outputOnly.seen(name, true);
            options.rowSpacing =
                ParseInteger(QStringLiteral("--row-spacing 的行距"), reader.value(), kMinRowSpacing, kMaxRowSpacing);
        } else if (name == QLatin1String("--answers") || name == QLatin1String("--answers-only")) {
            reader.expectNoValue();
            outputOnly.seen(name);
            const report::AnswerPages pages = name == QLatin1String("--answers")
                ? report::AnswerPages::AfterQuestions
                : report::AnswerPages::Only;
            if (options.layout.answerPages != report::AnswerPages::None && options.layout.answerPages != pages)
                throw UsageError(QStringLiteral("选项 --answers 和 --answers-only 只能选一个"));
            options.layout.answerPages = pages;
        } else if (name == QLatin1String("--seed")) {
            if (options.seed)
                throw UsageError(QStringLiteral("选项 %1 重复出现").arg(name));
            options.seed = ParseSeed(reader.value());
        } else if (name == QLatin1String("--allow-repeats")) {
            reader.expectNoValue();
            options.avoidDuplicates = false;
        } else if (name == QLatin1String("--no-shuffle")) {
            reader.expectNoValue();
            options.shuffle = false;
        } else if (name.startsWith(QLatin1Char('-'))) {
            throw UsageError(QStringLiteral("未知选项 \"%1\"").arg(QuotedArgument(name)));
        } else {
            throw UsageError(QStringLiteral("多余的参数 \"%1\"%2").arg(QuotedArgument(name), FullWidthHint(name)));
        }
    }

    if (options.action == CommandLineAction::Usage)
        throw UsageError(QStringLiteral("缺少出题模式 --simple 或 --advanced"));
    advancedOnly.check(options.action == CommandLineAction::Advanced);
    outputOnly.check(options.output.has_value());
    return options;
}

} // namespace numerelle::cli
