#include "textoutput.h"

#include "core/questionlist.h"

namespace numerelle::cli {

namespace {

bool WriteBytes(const QByteArray &bytes, std::FILE *stream)
{
    const size_t written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    return std::fflush(stream) == 0 && written == size_t(bytes.size()) && !std::ferror(stream);
}

} // namespace

bool WriteLines(const QuestionList &list, std::FILE *stream)
{
    QByteArray bytes;
    for (const QString &line : list.lines()) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    return WriteBytes(bytes, stream);
}

bool WriteText(const QString &text, std::FILE *stream)
{
    return WriteBytes(text.toUtf8(), stream);
}

} // namespace numerelle::cli
