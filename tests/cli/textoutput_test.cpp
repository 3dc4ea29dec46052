#include "cli/textoutput.h"
#include "core/questionlist.h"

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
// across the writer's buffer and for texts beyond the question signs.
TEST(WriteLines, WritesEveryLineAsItsUtf8AndAnLf)
{
    QuestionList list;
    EXPECT_EQ(Written(list), "");

    for (int i = 0; i < 20000; ++i)
        list.append(QString::number(i) + QStringLiteral("×3="));
    list.append(QStringLiteral("数学口算"));
    list.append(QStringLiteral("12×3=数"));
    list.append(QString::fromUcs4(U"\U0001F600=", 2));
    list.append(QString(70000, QLatin1Char('7')));
    list.append(QString());
    RightAlignQuestionList(list);

    std::string expected;
    for (const QString &line : list.lines())
        expected += line.toUtf8().toStdString() + '\n';
    EXPECT_EQ(Written(list), expected);
}
