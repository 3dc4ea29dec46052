#pragma once

#include <QString>

#include <cstdio>

namespace numerelle {
class QuestionList;
}

namespace numerelle::cli {

// Writes each line of the list in UTF-8 followed by LF; false when the stream
// reports an error.
bool WriteLines(const QuestionList &list, std::FILE *stream);

// Writes text in UTF-8 as it stands; false on a stream error.
bool WriteText(const QString &text, std::FILE *stream);

} // namespace numerelle::cli
