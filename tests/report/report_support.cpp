#include "report_support.h"

#include "report/fontsetup.h"

#include <QGuiApplication>

namespace numerelle::report::fixture {

void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "report_test";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    SetUpFonts();
}

QStringList NumberedQuestions(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("q%1=").arg(i);
    return lines;
}

QuestionList ListOf(const QStringList &lines)
{
    QuestionList list;
    for (const QString &line : lines)
        list.append(line);
    return list;
}

GetValueHandler AnswerFrom(const QStringList &lines)
{
    return [lines](const QString &name, int recNo, QVariant &value) {
        if (name.compare(QLatin1String("daga"), Qt::CaseInsensitive) == 0)
            value = lines.at(recNo);
    };
}

std::vector<const TextItem *> TextsOf(const PreparedPage &page, const QString &objectName)
{
    std::vector<const TextItem *> items;
    for (const TextItem &item : page.texts)
        if (item.objectName == objectName)
            items.push_back(&item);
    return items;
}

std::vector<const LineItem *> LinesOf(const PreparedPage &page, const QString &objectName)
{
    std::vector<const LineItem *> items;
    for (const LineItem &item : page.lines)
        if (item.objectName == objectName)
            items.push_back(&item);
    return items;
}

} // namespace numerelle::report::fixture
