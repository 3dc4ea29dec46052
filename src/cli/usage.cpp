#include "usage.h"

#include "core/exercisetypes.h"

namespace numerelle::cli {

QString UsageText()
{
    QString text = QStringLiteral(
        "用法: numerelle --simple 题型=题数[,题型=题数...] [--seed 种子] [--allow-repeats] [--no-shuffle]\n"
        "      numerelle --help | --version\n"
        "\n"
        "按简单模式出题, 把排好的题目逐行 (UTF-8) 写到标准输出。\n"
        "\n"
        "选项:\n"
        "  --simple T=N[,T=N...]  题型 T (1 到 16) 出 N 道题; 未列出的题型不出题\n"
        "  --seed S               随机数种子 (0 到 4294967295); 同一种子出同一份题\n"
        "  --allow-repeats        允许重复题目 (默认在题库量以内避免重复)\n"
        "  --no-shuffle           不打乱顺序, 按题型顺序排列\n"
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
    text += QStringLiteral("\n例: numerelle --simple 1=20,13=30 --seed 42\n");
    return text;
}

QString VersionText()
{
    return QStringLiteral("numerelle %1\n").arg(QStringLiteral(NUMERELLE_VERSION));
}

} // namespace numerelle::cli
