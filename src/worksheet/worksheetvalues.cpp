#include "worksheet/worksheetvalues.h"

#include <QCoreApplication>

namespace numerelle::report {

void ReportVariableValue(const QuestionList &list, const QString &name, int recNo, QVariant &value)
{
    // Compare ASCII letters only without case, so that no locale's case
    // rules (a dotless i, say) decide what matches.
    static const QLatin1String daga("daga");
    if (name.size() != daga.size())
        return;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t c = name.at(i).unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (c != char16_t(daga.at(i).unicode()))
            return;
    }
    value = list.get(recNo);
}

QString TotalsText(int questionCount, int totalPages)
{
    return QCoreApplication::translate("Worksheet", "总题量: %1 题,总页数: %2 页").arg(questionCount).arg(totalPages);
}

} // namespace numerelle::report
