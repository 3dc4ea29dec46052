#include "usage.h"
#include "version.h"

#include "options.h"

#include "core/advancedbatch.h"
#include "core/batch.h"
#include "core/exercisetypes.h"
#include "core/expressionbuilder.h"
#include "export/exportformats.h"
#include "worksheet/worksheet.h"

namespace numerelle::cli {

QString UsageText()
{
    QString text = QStringLiteral(
        "用法: numerelle --simple 题型=题数[,题型=题数...] [--seed 种子] [--allow-repeats] [--no-shuffle]\n"
        "                [-o 文件 [--answers | --answers-only] [排版选项]]\n"
        "      numerelle --advanced 题量 [--operators A] [--pairs P] [--max M] [--allow-negative]\n"
        "                [--at-least-one] [--integer] [--seed 种子] [--allow-repeats] [--no-shuffle]\n"
        "                [-o 文件 [--answers | --answers-only] [排版选项]]\n"
        "      numerelle --help | --version\n"
        "      numerelle                      (不带参数: 打开窗口)\n"
        "\n"
        "按简单模式或高级模式出题。不带 -o 时把排好的题目逐行 (UTF-8) 写到标准输出;\n"
        "带 -o 时按窗口的方式排版成 A4 练习卷, 写入文件, 并在标准错误输出一行总题量、总页数和种子。\n"
        "两种用法都不需要图形显示。\n"
        "\n"
        "出题选项:\n"
        "  --simple T=N[,T=N...]  简单模式: 题型 T (1 到 16) 出 N 道题; 未列出的题型不出题;\n"
        "                         各题型合计最多 %1 道\n"
        "  --advanced N           高级模式: 出 N 道四则运算题 (0 到 %1)\n"
        "  --operators A          每题的运算符数量 (%2 到 %3, 默认 4)\n"
        "  --pairs P              每题的括号对数, 每题正好这么多对 (0 到 %4, 默认 1;\n"
        "                         运算符少时上限更低, 如 3 个运算符最多 %14 对, 100 个最多 %15 对;\n"
        "                         对数多时可出的题量也有限, 超过时报错并说明能出多少道)\n"
        "  --max M                最大数限制 (1 到 %5, 默认 10)\n"
        "  --allow-negative       允许答案为负数 (默认答案必须 >= 0)\n"
        "  --at-least-one         答案必须 >= 1 (默认不限)\n"
        "  --integer              答案必须是整数 (默认不限)\n"
        "  --allow-short          符合条件的不同题目不够时照样写入文件 (默认: 不写文件, 退出状态 2)\n"
        "  --seed S               随机数种子 (0 到 4294967295, 默认取自时钟); 同一种子出同一份题;\n"
        "                         写文件时摘要行给出所用的种子\n"
        "  --allow-repeats        允许重复题目 (默认避免重复; 简单模式在题库量以内)\n"
        "  --no-shuffle           不打乱顺序 (默认打乱; 不打乱时简单模式按题型顺序, 高级模式按出题顺序)\n"
        "\n"
        "输出选项:\n"
        "  -o, --output 文件      把练习卷写入文件, 格式由扩展名决定: %16\n"
        "                         (其他扩展名算用法错误); 已有的同名文件只在写成功后才被替换\n"
        "  --answers              在题目页之后附上同样多的答案页: 每题后写出答案, 如 12+7=19,\n"
        "                         有余数的除法写成 商……余, 如 25÷10=2……5\n"
        "  --answers-only         只写答案页, 不写题目页 (用同一种子另存一份答案)\n"
        "                         (--answers 和 --answers-only 只与 -o 一起使用, 只能选一个)\n"
        "排版选项 (只与 -o 一起使用, 默认值与窗口相同):\n"
        "  --columns N            列数, 即每行题数 (%6 到 %7, 默认 %8)\n"
        "  --font-size N          题目字号, 单位为磅 (%9 到 %10, 默认 %11)\n"
        "  --font 字体            题目字体 (默认 \"黑体\"); 须是已安装的字体\n"
        "                         (fc-list : family 可列出), 或 黑体, 宋体\n"
        "  --row-spacing K        行距 (%12 到 %13, 默认 0): K 为正时相当于按 K 次 \"行距\" 加号,\n"
        "                         为负时相当于按 -K 次减号, 减到各行题目将要重叠为止; 每次 1.32 毫米\n"
        "\n"
        "其他:\n"
        "  -h, --help             显示本帮助\n"
        "  --version              显示版本\n"
        "\n"
        "退出状态: 0 成功; 2 用法或输入有误 (什么都不写, 已有文件保持原样);\n"
        "          1 写入失败 (提示文件名和原因, 已有文件保持原样)\n"
        "\n"
        "题型:\n")
        .arg(kMaxBatchQuestions)
        .arg(kMinOperators)
        .arg(kMaxOperators)
        .arg(kMaxPairs)
        .arg(kMaxLargestOperand)
        .arg(report::kMinColumns)
        .arg(report::kMaxColumns)
        .arg(report::kDefaultColumns)
        .arg(kMinFontSizeOption)
        .arg(report::kMaxFontSize)
        .arg(report::kDefaultFontSize)
        .arg(kMinRowSpacing)
        .arg(kMaxRowSpacing)
        .arg(MaxPairsFor(kMinOperators))
        .arg(MaxPairsFor(kMaxOperators))
        .arg(report::exportExtensions().join(QLatin1Char(' ')));
    for (int number = 1; number <= kExerciseTypeCount; ++number) {
        const ExerciseType *type = FindExerciseType(number);
        text += QStringLiteral("  %1  %2  %3\n")
                    .arg(number, 2)
                    .arg(QString::fromUtf8(type->caption), QString::fromUtf8(type->label));
    }
    text += QStringLiteral(
        "\n例:\n"
        "  numerelle --simple 1=20,13=30 --seed 42              50 道题写到标准输出\n"
        "  numerelle --simple 6=25,7=25,8=25,9=25 --seed 7 -o 口算.pdf\n"
        "                                                        20 以内加减法 100 道, 存为 PDF;\n"
        "                                                        再用同一种子, 得到同一份题\n"
        "  numerelle --advanced 50 --operators 3 --max 20 --integer -o 混合运算.xls\n"
        "                                                        答案为整数的高级题, 存为 XLS\n"
        "  numerelle --simple 13=60 -o 乘法.rtf --columns 4 --font-size 20 --font 宋体 --row-spacing 3\n"
        "  numerelle --simple 16=60 --seed 9 -o 除法.pdf\n"
        "  numerelle --simple 16=60 --seed 9 -o 除法答案.pdf --answers-only\n"
        "                                                        同一份题和它的答案, 分存两个文件\n");
    return text;
}

QString VersionText()
{
    return QStringLiteral("numerelle %1\n").arg(QStringLiteral(NUMERELLE_VERSION));
}

} // namespace numerelle::cli
