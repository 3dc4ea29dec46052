#include "cli/textoutput.h"
#include "core/questionlist.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace numerelle;

namespace {

std::string Written(const QuestionList &list)
{
    std::FILE *file = std::tmpfile();
    EXPECT_TRUE(cli::WriteLines(list, file));
    std::string bytes(size_t(std::ftell(file)), '\0');
    std::rewind(file);
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    return bytes;
}

} // namespace

// The lines are written without being built one by one; what comes out must
// still be every line, blanks in front, in UTF-8 with an LF after it, also
// for texts beyond the question signs and across the writer's 64 KiB buffer:
// short lines fill it again and again in one pass each, and a line longer than
// it (each of the second list, aligned to its longest) goes out in parts.
TEST(WriteLines, WritesEveryLineAsItsUtf8AndAnLf)
{
    EXPECT_EQ(Written(QuestionList()), "");

    const QStringList beyondQuestionSigns = {QStringLiteral("数学口算"), QStringLiteral("12×3=数"),
                                             QString::fromUcs4(U"\U0001F600=", 2), QString()};
    QStringList manyShort;
    for (int i = 0; i < 20000; ++i)
        manyShort.append(QString::number(i) + QStringLiteral("×3="));
    // Two-byte signs meet the buffer's end at either parity of the blanks before them.
    const QStringList longerThanTheBuffer = {QString(70000, QLatin1Char('7')), QStringLiteral("1×3="),
                                             QString(40000, QChar(0xD7)), QString(40001, QChar(0xD7))};
    for (const QStringList &texts : {manyShort + beyondQuestionSigns, longerThanTheBuffer + beyondQuestionSigns}) {
        QuestionList list;
        for (const QString &text : texts)
            list.append(text);
        RightAlignQuestionList(list);

        std::string expected;
        for (const QString &line : list.lines())
            expected += line.toUtf8().toStdString() + '\n';
        EXPECT_EQ(Written(list), expected) << texts.size() << " lines";
    }
}
