#pragma once

#include "core/questionlist.h"

#include <QStringList>

namespace numerelle::testcommon {

// A list of these lines, one record each, without answers.
inline QuestionList ListOf(const QStringList &lines)
{
    QuestionList list;
    for (const QString &line : lines)
        list.append(line);
    return list;
}

} // namespace numerelle::testcommon
