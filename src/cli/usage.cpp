/*
 * Builds the texts for help and version as strings and leaves printing to the caller. The option
 * list is generated from CommandLineOptionTable and the exercise list from FindExerciseType, so
 * both follow their tables. The synopsis, rule syntax, exit codes and examples are fixed wording
 * that has to be kept in step with the program by hand. Texts are translated on each call, so the
 * language must be in place before UsageText runs.
 */
#include "usage.h"
#include "version.h"

#include "options.h"

#include "core/exercisetypes.h"

#include <QCoreApplication>

namespace numerelle::cli {

namespace {

// Where the descriptions start: the option column's width.
constexpr int kDescriptionColumn = 25;

// Columns on a terminal: the Chinese characters take two.
int DisplayWidth(const QString &text)
{
    // Padding by size() would push a description one column right for each Chinese character. "
    // --seed 种子" has 11 units but fills 13 columns, so it needs 12 blanks to reach column 25, not
    // 14.
    int width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x2E80 ? 2 : 1;
    return width;
}

QString OptionLines(const OptionEntry &entry)
{
    QStringList names;
    // Dashes are added here because the table holds bare names: o and output give "-o, --output".
    for (const QString &name : entry.names)
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString head = QStringLiteral("  ") + names.join(QStringLiteral(", "));
    if (!entry.valueName.isEmpty())
        head += QLatin1Char(' ') + entry.valueName;
    const int width = DisplayWidth(head);
    // At least two blanks must part the head from its description. A head of 23 columns still fits
    // on the line; one of 24 sends the description to the next line, indented to the same column.
    if (width + 2 > kDescriptionColumn)
        head += QStringLiteral("\n") + QString(kDescriptionColumn, QLatin1Char(' '));
    else
        head += QString(kDescriptionColumn - width, QLatin1Char(' '));
    QString description = entry.description;
    // Further lines of a description get the same indent, so translators need only put in line
    // breaks, not blanks.
    description.replace(QLatin1Char('\n'), QStringLiteral("\n") + QString(kDescriptionColumn, QLatin1Char(' ')));
    return head + description + QLatin1Char('\n');
}

// The blank line before a group is part of its heading's text. The Questions heading has none
// because the paragraph UsageText puts before it already ends with one.
QString GroupHeading(OptionGroup group)
{
    switch (group) {
    case OptionGroup::Questions:
        return QCoreApplication::translate("CommandLine", "出题选项:\n");
    case OptionGroup::Output:
        return QCoreApplication::translate("CommandLine", "\n输出选项:\n");
    case OptionGroup::Layout:
        return QCoreApplication::translate("CommandLine", "排版选项 (只与 -o 或 --save-preset 一起使用, 默认值与窗口相同):\n");
    case OptionGroup::Presets:
        return QCoreApplication::translate("CommandLine", "\n方案选项 (方案存放在配置文件夹的 numerelle/presets 里, 每个方案一个文件):\n");
    case OptionGroup::Other:
        return QCoreApplication::translate("CommandLine", "\n其他:\n");
    }
    // Reached only by a value outside the enumerators. Without a default label, compilers can warn
    // when a new group has no heading.
    return QString();
}

QString OptionSections()
{
    QString text;
    // group has to start with some value, and a first entry of that same group would look like no
    // change; this flag makes sure it still gets its heading.
    bool first = true;
    OptionGroup group = OptionGroup::Questions;
    for (const OptionEntry &entry : CommandLineOptionTable()) {
        // A heading is written wherever the group differs from the previous entry's. The table
        // must therefore keep the entries of a group together, or the heading appears again.
        if (first || entry.group != group)
            text += GroupHeading(entry.group);
        first = false;
        group = entry.group;
        text += OptionLines(entry);
    }
    return text;
}

QString ExerciseTypeLines()
{
    QString text;
    for (int number = 1; number <= kExerciseTypeCount; ++number) {
        // The result is used without a null check, so every number from 1 to kExerciseTypeCount
        // must have a type.
        const ExerciseType *type = FindExerciseType(number);
        // The number is padded to two columns, so 7 lines up under 13. Caption and label go into
        // one arg() call, which fills both places in a single pass: a percent sign with a digit
        // inside the caption is not mistaken for a place marker.
        text += QStringLiteral("  %1  %2  %3\n")
                    .arg(number, 2)
                    .arg(QCoreApplication::translate(ExerciseType::kTextContext, type->caption),
                         QCoreApplication::translate(ExerciseType::kTextContext, type->label));
    }
    return text;
}

} // namespace

QString UsageText()
{
    // Each literal is, as a whole, the key of its translation: changing a single character makes
    // translate() fall back to the Chinese source until the catalogue is updated. Limits quoted in
    // the text, such as 1000000 questions or 100 levels of brackets, are plain words here and do
    // not follow any constant. The generated sections are joined between the literals already
    // translated, so they must stay outside them.
    return QCoreApplication::translate(
               "CommandLine",
               "用法: numerelle --simple 题型=题数[,题型=题数...] [--seed 种子] [--allow-repeats] [--no-shuffle]\n"
               "                [-o 文件 [--answers | --answers-only] [排版选项]]\n"
               "      numerelle --custom 规则 [--custom 规则...] [--simple 题型=题数[,题型=题数...]]\n"
               "                [--seed 种子] [--allow-repeats] [--no-shuffle]\n"
               "                [-o 文件 [--answers | --answers-only] [排版选项]]\n"
               "      numerelle --custom 规则 [--custom 规则...] --count-only\n"
               "      numerelle --advanced 题量 [--operators A] [--pairs P] [--max M] [--allow-negative]\n"
               "                [--at-least-one] [--integer] [--seed 种子] [--allow-repeats] [--no-shuffle]\n"
               "                [-o 文件 [--answers | --answers-only] [排版选项]]\n"
               "      numerelle --preset 方案 [上面的任何选项] [--save-preset 方案]\n"
               "      numerelle [上面的任何选项] --save-preset 方案\n"
               "      numerelle --help | --version\n"
               "      numerelle                      (不带参数: 打开窗口)\n"
               "\n"
               "按简单模式、高级模式或自定义规则出题。不带 -o 时把排好的题目逐行 (UTF-8) 写到标准输出;\n"
               "带 -o 时按窗口的方式排版成 A4 练习卷, 写入文件, 并在标准错误输出一行总题量、总页数和种子。\n"
               "两种用法都不需要图形显示。\n"
               "\n")
        + OptionSections()
        + QCoreApplication::translate("CommandLine",
                                      "\n"
                                      "退出状态: 0 成功; 2 用法或输入有误 (什么都不写, 已有文件保持原样);\n"
                                      "          1 写入失败 (提示文件名和原因, 已有文件保持原样)\n"
                                      "\n"
                                      "题型:\n")
        + ExerciseTypeLines()
        + QCoreApplication::translate(
              "CommandLine",
              "\n"
              "自定义规则 (--custom 的参数): 用空格分隔的若干项 键=值, 整条规则放在引号里:\n"
              "  n=N                    出多少道题 (0 到 1000000; 0 道的规则不出题, 也不妨碍别的题)\n"
              "  form=算式              字母 a, b, c, d 按这个顺序各用一次 (两到四个), 用 + - * /\n"
              "                         (也可写 × ÷) 连接, 可加括号: a+b, a-b-c, a*b+c, (a+b)*c, a/b;\n"
              "                         先乘除后加减, 同级从左到右; 括号最多套 100 层\n"
              "  a=最小..最大[/步长]    运算数 a 的取值 (0 到 99999, 默认 1..9; /10 为整十, 如 a=10..90/10);\n"
              "                         b, c, d 同样; 也可写成 10-99、10~99 或 10到99\n"
              "  answer=最小..最大      结果的范围, 两端都可省略 (默认 0.., 不设上限)\n"
              "  carry=must|some|never|any\n"
              "                         加法进位: 每个加法步骤都进位 / 至少一步进位 / 都不进位 /\n"
              "                         不限 (默认 any)\n"
              "  borrow=must|some|never|any\n"
              "                         减法退位: 每个减法步骤都退位 / 至少一步退位 / 都不退位 /\n"
              "                         不限 (默认 any)\n"
              "  remainder=must|never|any\n"
              "                         只用于 a/b: 必须有余数 / 不能有余数 / 不限 (默认 never)\n"
              "  trivial=yes|no         no 时不出含 0 (商为 0 也不出)、乘除以 1、相同的数相减的题 (默认 yes)\n"
              "  blank=answer|operand|mixed|compare\n"
              "                         填结果 7+5= / 填运算数 7+□=12 / 两种都有 / 比大小 7+5○13\n"
              "                         (默认 answer); 空位都只有一个正确答案 (不出 0×□=0 这样的题),\n"
              "                         比大小时 ○ 后的数也在结果的范围内\n"
              "  每一步的结果都必须是不小于 0 的整数, 除法须除尽 (a/b 带 remainder=must 或 any 时除外)。\n"
              "  出题前先数出规则能出多少道不同的题; 不够时 (未加 --allow-repeats) 什么都不出,\n"
              "  退出状态 2, 并说明有多少道、要改哪项设置。数时只查还可能符合规则的取值, 所以结果范围窄的\n"
              "  规则, 运算数的范围再大也数得准; 约一秒查不完的才用抽样估计 (\"约 …\"), 只能随机抽题:\n"
              "  预计要试 3 亿次以上才抽得出 n 道时什么都不出, 并说明最多能出约多少道。\n"
              "\n"
              "例:\n"
              "  numerelle --simple 1=20,13=30 --seed 42              50 道题写到标准输出\n"
              "  numerelle --simple 6=25,7=25,8=25,9=25 --seed 7 -o 口算.pdf\n"
              "                                                        20 以内加减法 100 道, 存为 PDF;\n"
              "                                                        再用同一种子, 得到同一份题\n"
              "  numerelle --advanced 50 --operators 3 --max 20 --integer -o 混合运算.xls\n"
              "                                                        答案为整数的高级题, 存为 XLS\n"
              "  numerelle --simple 13=60 -o 乘法.rtf --columns 4 --font-size 20 --font 宋体 --row-spacing 3\n"
              "  numerelle --simple 16=60 --seed 9 -o 除法.pdf\n"
              "  numerelle --simple 16=60 --seed 9 -o 除法答案.pdf --answers-only\n"
              "                                                        同一份题和它的答案, 分存两个文件\n"
              "  numerelle --custom 'n=30 form=a+b a=10..99 b=10..99 answer=..100 carry=must'\n"
              "                                                        两位数进位加法, 和不超过 100\n"
              "  numerelle --custom 'n=30 form=a-b a=0..20 b=0..20 borrow=never'\n"
              "                                                        20 以内不退位减法\n"
              "  numerelle --custom 'n=30 form=a+b+c a=1..9 b=1..9 c=1..9 carry=some'\n"
              "                                                        连加, 至少一步进位, 如 8+5+3\n"
              "  numerelle --custom 'n=30 form=a*b a=1..9 b=1..9 blank=operand'\n"
              "                                                        乘法口诀填空, 如 3×□=12\n"
              "  numerelle --custom 'n=30 form=a/b a=10..99 b=2..9 remainder=must'\n"
              "                                                        有余数的除法, 如 47÷5=\n"
              "  numerelle --custom 'n=30 form=a+b a=0..20 b=0..20 answer=..20 blank=compare'\n"
              "                                                        20 以内比大小, 如 7+5○13\n"
              "  numerelle --custom 'n=60 form=a*b a=2..9 b=2..9' --count-only\n"
              "                                                        数一数这条规则能出多少道不同的题\n"
              "  numerelle --simple 13=20 --custom 'n=20 form=a+b a=10..99 b=1..9 carry=must' -o 练习.pdf --answers\n"
              "                                                        乘法口诀和进位加法出在一份卷上, 附答案\n");
}

QString VersionText()
{
    // NUMERELLE_VERSION has to expand to a string literal, since QStringLiteral builds its data at
    // compile time.
    return QStringLiteral("numerelle %1\n").arg(QStringLiteral(NUMERELLE_VERSION));
}

} // namespace numerelle::cli
