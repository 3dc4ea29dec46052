/*
 * Turns questions or a finished text into UTF-8 and writes them to a C stream. For a list, each
 * row is encoded straight into LineWriter's buffer, which goes to the stream when it runs short of
 * room. A failed write is remembered in m_ok and reported once, by finish(), which has to come
 * last because nothing else sends out the final bytes.
 */
#include "textoutput.h"

#include "core/questionlist.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <memory>

namespace numerelle::cli {

namespace {

bool WriteBytes(const char *bytes, size_t size, std::FILE *stream)
{
    return std::fwrite(bytes, 1, size, stream) == size;
}

bool Finish(std::FILE *stream, bool written)
{
    // The flush stands first so that it runs even after a failed write; ferror also catches an
    // error left on the stream earlier.
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

// The lines go out through one reused buffer: no line is built as a string.
class LineWriter
{
public:
    explicit LineWriter(std::FILE *stream) : m_stream(stream) {}

    void blanks(int n)
    {
        while (n > 0) {
            const int room = int(kSize - m_used);
            if (room == 0) {
                flush();
                continue;
            }
            const int part = std::min(n, room);
            std::memset(m_buffer + m_used, ' ', size_t(part));
            m_used += size_t(part);
            n -= part;
        }
    }

    void text(QStringView text)
    {
        // Question texts are digits, signs and two Latin-1 signs; anything
        // beyond two bytes a unit (surrogates) goes through Qt's encoder.
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            // The whole text is checked before a byte is stored, so the fallback can encode it
            // from the start without doubling anything.
            if (u >= 0x800) {
                utf8Fallback(text);
                return;
            }
        }
        for (const QChar c : text) {
            if (kSize - m_used < 2)
                flush();
            const char16_t u = c.unicode();
            if (u < 0x80) {
                m_buffer[m_used++] = char(u);
            } else {
                // Two-byte form: × (U+00D7) becomes 0xC3 0x97.
                m_buffer[m_used++] = char(0xC0 | (u >> 6));
                m_buffer[m_used++] = char(0x80 | (u & 0x3F));
            }
        }
    }

    // A whole line in one pass when the buffer has room for its longest
    // encoding, as nearly every line has.
    void line(int blankCount, QStringView lineText)
    {
        // A UTF-16 unit takes at most three bytes, so 4 blanks and 6 units reserve 4 + 18 + 1 =
        // 23. The loop below can then store without checking for room.
        const size_t longest = size_t(std::max(blankCount, 0)) + 3 * size_t(lineText.size()) + 1;
        if (longest > kSize - m_used) {
            flush();
            if (longest > kSize) {
                blanks(blankCount);
                text(lineText);
                newline();
                return;
            }
        }
        char *out = m_buffer + m_used;
        if (blankCount > 0) {
            std::memset(out, ' ', size_t(blankCount));
            out += blankCount;
        }
        char *const textStart = out;
        for (const QChar c : lineText) {
            const char16_t u = c.unicode();
            if (u < 0x80) {
                *out++ = char(u);
            } else if (u < 0x800) {
                *out++ = char(0xC0 | (u >> 6));
                *out++ = char(0x80 | (u & 0x3F));
            } else {
                // Written again, the blanks kept, by the general route.
                m_used = size_t(textStart - m_buffer);
                text(lineText);
                newline();
                return;
            }
        }
        *out++ = '\n';
        m_used = size_t(out - m_buffer);
    }

    void newline()
    {
        if (m_used == kSize)
            flush();
        m_buffer[m_used++] = '\n';
    }

    bool finish()
    {
        flush();
        return Finish(m_stream, m_ok);
    }

private:
    void utf8Fallback(QStringView text)
    {
        // Buffered bytes, such as this line's blanks, must reach the stream before the directly
        // written text.
        flush();
        const QByteArray bytes = text.toUtf8();
        m_ok = m_ok && WriteBytes(bytes.constData(), size_t(bytes.size()), m_stream);
    }

    void flush()
    {
        if (m_used > 0)
            m_ok = m_ok && WriteBytes(m_buffer, m_used, m_stream);
        // Emptied even after a failure: blanks() would otherwise loop forever on a full buffer.
        m_used = 0;
    }

    static constexpr size_t kSize = 1 << 16;
    std::FILE *m_stream;
    char m_buffer[kSize];
    size_t m_used = 0;
    bool m_ok = true;
};

} // namespace

bool WriteLines(const QuestionList &list, std::FILE *stream)
{
    // On the heap, since the object holds its 64 KiB buffer inside itself.
    auto writer = std::make_unique<LineWriter>(stream);
    for (int i = 0; i < list.count(); ++i) {
        writer->line(list.leadingBlanks(i), list.storedText(i));
    }
    return writer->finish();
}

bool WriteText(const QString &text, std::FILE *stream)
{
    const QByteArray bytes = text.toUtf8();
    return Finish(stream, WriteBytes(bytes.constData(), size_t(bytes.size()), stream));
}

} // namespace numerelle::cli
