#include "usage.h"

#include "core/exercisetypes.h"

namespace numerelle::cli {

QString UsageText()
{
    QString text = QStringLiteral(
        "用法: numerelle --simple 题型=题数[,题型=题数...] [--seed 种子] [--allow-repeats] [--no-shuffle]\n"
        "      numerelle --advanced 题量 [--operators A] [--pairs P] [--max M] [--allow-negative]\n"
        "                [--at-least-one] [--integer] [--seed 种子] [--allow-repeats] [--no-shuffle]\n"
        "      numerelle --help | --version\n"
        "\n"
        "按简单模式或高级模式出题, 把排好的题目逐行 (UTF-8) 写到标准输出。\n"
        "\n"
        "选项:\n"
        "  --simple T=N[,T=N...]  题型 T (1 到 16) 出 N 道题; 未列出的题型不出题\n"
        "  --advanced N           高级模式: 出 N 道四则运算题\n"
        "  --operators A          每题的运算符数量 (3 到 100, 默认 4)\n"
        "  --pairs P              每题的括号对数 (0 到 100, 默认 1)\n"
        "  --max M                最大数限制 (默认 10)\n"
        "  --allow-negative       允许答案为负数 (默认答案必须 >= 0)\n"
        "  --at-least-one         答案必须 >= 1\n"
        "  --integer              答案必须是整数\n"
        "  --seed S               随机数种子 (0 到 4294967295); 同一种子出同一份题\n"
        "  --allow-repeats        允许重复题目 (默认避免重复; 简单模式在题库量以内)\n"
        "  --no-shuffle           不打乱顺序 (简单模式按题型顺序, 高级模式按出题顺序)\n"
        "  --help                 显示本帮助\n"
        "  --version              显示版本\n"
        "\n"
        "题型:\n");
    for (int number = 1; number <= kExerciseTypeCount; ++number) {
        const ExerciseType *type = FindExerciseType(number);
        text += QStringLiteral("  %1  %2  %3\n")
                    .arg(number, 2)
                    .arg(QString::fromUtf8(type->caption), QString::fromUtf8(type->label));
    }
    text += QStringLiteral("\n例: numerelle --simple 1=20,13=30 --seed 42\n"
                           "    numerelle --advanced 50 --operators 3 --pairs 1 --max 20 --integer\n");
    return text;
}

QString VersionText()
{
    return QStringLiteral("numerelle %1\n").arg(QStringLiteral(NUMERELLE_VERSION));
}

} // namespace numerelle::cli
