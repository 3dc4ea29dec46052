#include "export/textexport.h"

#include "core/addressspace.h"
#include "core/error.h"
#include "export/exportfile.h"
#include "export/exportlayout.h"
#include "export/workstage.h"

#include <QCoreApplication>
#include <QStringConverter>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>

#ifndef Q_OS_WIN
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#endif

namespace numerelle::report {

namespace {

struct Placed
{
    int start = 0;
    QString text;
};

int textWidth(const QString &text)
{
    int width = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = text.at(i);
        char32_t cp = ch.unicode();
        if (ch.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate())
            cp = QChar::surrogateToUcs4(ch, text.at(++i));
        width += textCellWidth(cp);
    }
    return width;
}

QString printable(const QString &text)
{
    QString out = text;
    for (QChar &ch : out)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = u' ';
    return out;
}

int startCell(const TextItem &text, double left, int width)
{
    double cell = 0;
    switch (text.hAlign) {
    case HAlign::Left: cell = (text.rect.left() + text.gapX - left) / kTextCellWidth; break;
    case HAlign::Center: cell = (text.rect.center().x() - left) / kTextCellWidth - width / 2.0; break;
    case HAlign::Right: cell = (text.rect.right() - text.gapX - left) / kTextCellWidth - width; break;
    }
    return std::max(0, int(std::lround(cell)));
}

QString renderLine(std::vector<const TextItem *> texts, double left)
{
    std::vector<Placed> placed;
    placed.reserve(texts.size());
    for (const TextItem *text : texts) {
        QString s = printable(text->text);
        placed.push_back({startCell(*text, left, textWidth(s)), std::move(s)});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.start < b.start; });

    QString line;
    int column = 0;   // cells written so far
    int end = -1;     // one past the last non-blank cell of the previous text
    for (Placed &p : placed) {
        int start = p.start;
        if (end >= 0 && start <= end)
            start = end + 1;
        if (start < column) {
            // Only trailing blanks of the previous text stand there.
            line.chop(column - start);
            column = start;
        }
        line += QString(start - column, u' ');
        line += p.text;
        const int width = textWidth(p.text);
        column = start + width;
        const QString trimmed = p.text.trimmed();
        if (!trimmed.isEmpty()) {
            int trailing = 0;
            for (int i = int(p.text.size()) - 1; i >= 0 && p.text.at(i) == u' '; --i)
                ++trailing;
            end = column - trailing;
        }
    }
    int keep = int(line.size());
    while (keep > 0 && line.at(keep - 1).isSpace())
        --keep;
    line.truncate(keep);
    return line;
}

} // namespace

int textCellWidth(char32_t cp)
{
    // East Asian Width W and F. The multiplication and division signs are
    // Ambiguous and count as one cell, as in every non-CJK terminal and in
    // the half-width digits around them, so that questions keep their columns.
    static constexpr std::pair<char32_t, char32_t> wide[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
        {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
        {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
    };
    if (cp < wide[0].first)
        return 1;
    for (const auto &[from, to] : wide)
        if (cp >= from && cp <= to)
            return 2;
    return 1;
}

QString renderTextPage(const PreparedPage &page)
{
    QString out;
    const double left = page.printableArea.left();
    std::vector<const TextItem *> header, footer;
    std::map<int, std::vector<const TextItem *>> rows;
    for (const TextItem &text : page.texts) {
        if (text.band == BandKind::PageHeader)
            header.push_back(&text);
        else if (text.band == BandKind::PageFooter)
            footer.push_back(&text);
        else
            rows[text.row].push_back(&text);
    }
    // Reading order follows the bands; within the master data rows are
    // kept apart by their number, so short rows never run together.
    std::vector<std::vector<const TextItem *>> lines;
    for (ExportTextLine &line : groupTextLines(header))
        lines.push_back(std::move(line.texts));
    for (auto &[row, texts] : rows)
        lines.push_back(std::move(texts));
    for (ExportTextLine &line : groupTextLines(footer))
        lines.push_back(std::move(line.texts));

    for (auto &texts : lines) {
        const QString line = renderLine(std::move(texts), left);
        if (!line.isEmpty()) {
            out += line;
            out += u"\r\n";
        }
    }
    out += u'\f';
    return out;
}

QString renderTextPages(const PreparedReport &report)
{
    QString out;
    for (const PreparedPage &page : report.pages)
        out += renderTextPage(page);
    return out;
}

namespace {

QString unencodable(const QString &text, qsizetype at, const QString &encoding)
{
    const qsizetype length = at + 1 < text.size() && text.at(at).isHighSurrogate() ? 2 : 1;
    return QCoreApplication::translate("TextExport", "字符“%1”(U+%2) 无法用本机的字符编码 %3 写出, 请改用其他格式")
        .arg(text.mid(at, length))
        .arg(QString::number(text.mid(at, length).toUcs4().value(0), 16).toUpper().rightJustified(4, u'0'))
        .arg(encoding);
}

#ifndef Q_OS_WIN
// The character encoding that the user's locale settings name. Qt's System
// encoding is UTF-8 on every Unix, and the application object switches the
// process to a UTF-8 LC_CTYPE, so neither tells what a GBK or Latin-1 user's
// terminal and editors expect. The C locale counts as UTF-8, as it does for Qt.
QByteArray userCodeset()
{
    QByteArray codeset;
    if (locale_t user = newlocale(LC_CTYPE_MASK, "", locale_t(0))) {
        codeset = nl_langinfo_l(CODESET, user);
        freelocale(user);
    } else {
        codeset = nl_langinfo(CODESET);
    }
    return codeset;
}

// Text in the user's encoding, a piece at a time; a stateful encoding keeps
// its shift state from one piece to the next, so the pieces join up as the
// whole would have been encoded.
class LocaleEncoder
{
public:
    LocaleEncoder() : m_codeset(userCodeset())
    {
        const QByteArray upper = m_codeset.toUpper();
        if (m_codeset.isEmpty() || upper == "UTF-8" || upper == "UTF8" || upper == "ANSI_X3.4-1968")
            return;
        m_cd = iconv_open(m_codeset.constData(), "UTF-8");
        if (m_cd == iconv_t(-1))
            throw UserError(QCoreApplication::translate("TextExport", "本机的字符编码 %1 无法使用。").arg(QString::fromLatin1(m_codeset)));
    }
    ~LocaleEncoder()
    {
        if (m_cd != iconv_t(-1))
            iconv_close(m_cd);
    }
    LocaleEncoder(const LocaleEncoder &) = delete;
    LocaleEncoder &operator=(const LocaleEncoder &) = delete;

    QByteArray encode(const QString &text)
    {
        if (m_cd == iconv_t(-1))
            return text.toUtf8();
        QByteArray out;
        qsizetype written = 0;
        // One character at a time, so that a failure names it.
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QByteArray in = text.mid(i, length).toUtf8();
            out.resize(written + 16);
            char *inPtr = in.data();
            size_t inLeft = size_t(in.size());
            char *outPtr = out.data() + written;
            size_t outLeft = 16;
            if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0)
                throw UserError(unencodable(text, i, QString::fromLatin1(m_codeset)));
            written = qsizetype(outPtr - out.data());
            i += length;
        }
        out.truncate(written);
        return out;
    }

    // Ends any shift state.
    QByteArray finish()
    {
        if (m_cd == iconv_t(-1))
            return {};
        QByteArray out(16, '\0');
        char *outPtr = out.data();
        size_t outLeft = 16;
        iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft);
        out.truncate(qsizetype(outPtr - out.data()));
        return out;
    }

private:
    QByteArray m_codeset;
    iconv_t m_cd = iconv_t(-1);
};
#else
class LocaleEncoder
{
public:
    QByteArray encode(const QString &text)
    {
        QByteArray out;
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString ch = text.mid(i, length);
            const QByteArray bytes = m_encoder.encode(ch);
            // The ANSI code page turns what it lacks into a question mark.
            if (m_encoder.hasError() || (bytes == "?" && ch != QLatin1String("?")))
                throw UserError(unencodable(text, i, QStringLiteral("ANSI")));
            out += bytes;
            i += length;
        }
        return out;
    }
    QByteArray finish() { return {}; }

private:
    QStringEncoder m_encoder{QStringConverter::System};
};
#endif

} // namespace

QByteArray renderText(const PreparedReport &report)
{
    const QString text = renderTextPages(report);
    LocaleEncoder encoder;
    return encoder.encode(text) + encoder.finish();
}

void writeTextPages(const PageProducer &produce, QIODevice &device)
{
    LocaleEncoder encoder;
    PiecewiseWrite out(device);
    // Pages are written on a thread of their own while the next ones are laid out.
    WorkStage<PreparedPage> writing([&](PreparedPage &page) { out.write(encoder.encode(renderTextPage(page))); }, {},
                                    !AddressSpaceIsLimited());
    produce([&](PreparedPage &&page) {
        if (exportCancelRequested())
            throw ExportCancelled();
        writing.push(std::move(page));
    });
    writing.close();
    out.write(encoder.finish());
}

} // namespace numerelle::report
