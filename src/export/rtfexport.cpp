#include "export/rtfexport.h"

#include "core/addressspace.h"
#include "export/exportfile.h"
#include "export/exportlayout.h"
#include "export/workstage.h"
#include "fonts/fontsetup.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>

#include <QHash>
#include <QIODevice>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace numerelle::report {

namespace {

constexpr double kTwipsPerUnit = 15;                // 1440 twips per inch, 96 units per inch
constexpr double kTwipsPerMm = 1440 / 25.4;
constexpr int kMaxBorderSpace = 600;                // readers cap \brsp near 31 pt

int twips(double units) { return int(std::floor(units * kTwipsPerUnit + 0.5)); }
int mmTwips(double mm) { return int(std::floor(mm * kTwipsPerMm + 0.5)); }

// The usual Chinese faces: their desktop names and the names Windows also
// knows them by.
struct KnownFace
{
    const char16_t *name;
    const char *latin;
};
constexpr KnownFace kKnownFaces[] = {
    {u"宋体", "SimSun"}, {u"黑体", "SimHei"}, {u"楷体", "KaiTi"},
    {u"仿宋", "FangSong"}, {u"新宋体", "NSimSun"}, {u"微软雅黑", "Microsoft YaHei"},
};

const KnownFace *knownFace(const QString &family)
{
    for (const KnownFace &face : kKnownFaces)
        if (family == QString::fromUtf16(face.name) || family.compare(QLatin1String(face.latin), Qt::CaseInsensitive) == 0)
            return &face;
    return nullptr;
}

const QString kLatinFallback = QStringLiteral("Arial");

// Each family the pages name becomes the face their PDF was drawn with, so
// that readers on this desktop lay the text out in the same widths (they
// take no notice of \falt and would fall back to a wider face). The name the
// page asked for follows as the alternative, Latin-spelled for the Chinese
// faces: Word on Windows, which lacks the substitute, then finds SimHei or
// SimSun under the name it knows in every language of Windows, with no code
// page needed to read it.
class FontTable
{
public:
    FontTable() { indexOf(kLatinFallback); }

    int indexOf(const QString &family)
    {
        const QString name = family.isEmpty() ? kLatinFallback : family;
        const auto it = m_index.constFind(name);
        if (it != m_index.constEnd())
            return *it;
        const int index = int(m_families.size());
        m_families.push_back(name);
        m_index.insert(name, index);
        return index;
    }

    size_t size() const { return m_families.size(); }

    QByteArray toRtf() const
    {
        QByteArray out = "{\\fonttbl";
        const bool haveFonts = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
        for (size_t i = 0; i < m_families.size(); ++i) {
            const QString &name = m_families[i];
            const KnownFace *known = knownFace(name);
            const QString drawn = haveFonts ? ResolvedFamily(name)
                                  : known   ? QString::fromLatin1(known->latin)
                                            : name;
            const bool chinese =
                known || (haveFonts && QFontDatabase::writingSystems(drawn).contains(QFontDatabase::SimplifiedChinese));
            out += "{\\f" + QByteArray::number(qulonglong(i));
            out += chinese ? "\\fnil\\fcharset134 " : "\\fswiss\\fcharset0 ";
            out += rtfEscape(drawn);
            if (drawn != name)
                out += "{\\*\\falt " + (known ? QByteArray(known->latin) : rtfEscape(name)) + "}";
            out += ";}";
        }
        out += "}\r\n";
        return out;
    }

private:
    std::vector<QString> m_families;
    QHash<QString, int> m_index;
};

class ColorTable
{
public:
    int indexOf(const QColor &color)
    {
        const QRgb rgb = color.rgb() & 0xFFFFFF;
        const auto it = std::find(m_colors.begin(), m_colors.end(), rgb);
        if (it != m_colors.end())
            return int(it - m_colors.begin()) + 1;
        m_colors.push_back(rgb);
        return int(m_colors.size());
    }

    size_t size() const { return m_colors.size(); }

    QByteArray toRtf() const
    {
        QByteArray out = "{\\colortbl;";
        for (QRgb rgb : m_colors)
            out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb))
                   + "\\blue" + QByteArray::number(qBlue(rgb)) + ";";
        out += "}\r\n";
        return out;
    }

private:
    std::vector<QRgb> m_colors;
};

QByteArray num(int value) { return QByteArray::number(value); }

void appendNum(QByteArray &out, int value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, qsizetype(end - digits));
}

bool isPlain(char16_t unit) { return unit >= 0x20 && unit < 0x7F && unit != u'\\' && unit != u'{' && unit != u'}'; }

void appendRtfEscaped(QByteArray &out, const QString &text)
{
    const QChar *chars = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = chars[i].unicode();
        if (isPlain(unit)) {
            // Stretches of plain ASCII in one go.
            qsizetype end = i + 1;
            while (end < size && isPlain(chars[end].unicode()))
                ++end;
            const qsizetype at = out.size();
            out.resize(at + (end - i));
            char *to = out.data() + at;
            for (; i < end; ++i)
                *to++ = char(chars[i].unicode());
            --i;
        } else if (unit == u'\\' || unit == u'{' || unit == u'}') {
            out += '\\';
            out += char(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            out += char(unit);
        } else if (unit == u'\t') {
            out += "\\tab ";
        } else if (unit < 0x20) {
            out += ' '; // line breaks and other controls: the texts are single lines
        } else {
            out += "\\u";
            appendNum(out, unit > 0x7FFF ? int(unit) - 0x10000 : int(unit));
            out += "\\'3f";
        }
    }
}

class RtfWriter
{
public:
    QByteArray render(const PreparedReport &report)
    {
        QByteArray body;
        for (size_t i = 0; i < report.pages.size(); ++i) {
            body += page(report.pages[i]);
            body += i + 1 < report.pages.size() ? kPageBreak : kLastPageEnd;
        }
        return prologue(report.pages.empty() ? nullptr : &report.pages.front()) + body + kDocumentEnd;
    }

    // Everything before the first page: the tables as they stand, and the
    // first page's paper as the document's.
    QByteArray prologue(const PreparedPage *first) const
    {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg936\\uc1\\deff0\\deflang1033\\deflangfe2052\r\n";
        out += m_fonts.toRtf();
        out += m_colors.toRtf();
        out += "{\\*\\generator Numerelle;}\r\n";
        if (first) {
            out += "\\paperw" + num(mmTwips(first->paperWidthMm)) + "\\paperh" + num(mmTwips(first->paperHeightMm))
                   + "\\margl" + num(mmTwips(first->leftMarginMm)) + "\\margr" + num(mmTwips(first->rightMarginMm))
                   + "\\margt" + num(mmTwips(first->topMarginMm)) + "\\margb"
                   + num(mmTwips(first->bottomMarginMm)) + "\r\n";
        }
        out += "\\viewkind1\r\n";
        return out;
    }

    // One page's section, adding what it uses to the tables.
    QByteArray page(const PreparedPage &page)
    {
        const ExportPage layout = analyseExportPage(page);
        m_left = page.printableArea.left();
        m_right = page.printableArea.right();

        // The footer lives in the bottom margin, which grows by the footer's
        // height, so the body keeps exactly the space of the page's bands.
        const int footerHeight = std::max(0, twips(layout.footer.bottom - layout.footer.top));
        QByteArray out = "\\sectd\\sbkpage\\pgwsxn" + num(mmTwips(page.paperWidthMm)) + "\\pghsxn"
                         + num(mmTwips(page.paperHeightMm)) + "\\marglsxn" + num(mmTwips(page.leftMarginMm))
                         + "\\margrsxn" + num(mmTwips(page.rightMarginMm)) + "\\margtsxn"
                         + num(mmTwips(page.topMarginMm)) + "\\margbsxn"
                         + num(mmTwips(page.bottomMarginMm) + footerHeight) + "\\footery"
                         + num(mmTwips(page.bottomMarginMm)) + "\r\n";
        out += "{\\footer" + section(layout.footer) + "}\r\n";
        out += section(layout.header);
        out += table(layout);
        // A section may not end on a table row; this paragraph takes next to no room.
        out += "\\pard\\plain\\fs2\\sl-15\\slmult0 ";
        return out;
    }

    // Entries in the tables, which only ever grow.
    std::pair<size_t, size_t> tableSizes() const { return {m_fonts.size(), m_colors.size()}; }

    static constexpr char kPageBreak[] = "\\sect\r\n";
    static constexpr char kLastPageEnd[] = "\\par\r\n";
    static constexpr char kDocumentEnd[] = "}\r\n";

private:
private:
    // The lines of a band as paragraphs of exact height, spaced as on the page;
    // each rule becomes a border of the paragraph next to it.
    QByteArray section(const ExportSection &band)
    {
        std::vector<const LineItem *> above(band.lines.size(), nullptr), below(band.lines.size(), nullptr);
        std::vector<const LineItem *> loose;
        for (const LineItem *rule : band.rules) {
            const double y = rule->from.y();
            int over = -1, under = -1;
            for (size_t i = 0; i < band.lines.size(); ++i) {
                if (band.lines[i].bottom <= y + 0.01)
                    over = int(i);
                else if (under < 0 && band.lines[i].top >= y - 0.01)
                    under = int(i);
            }
            if (over >= 0 && !below[size_t(over)])
                below[size_t(over)] = rule;
            else if (under >= 0 && !above[size_t(under)])
                above[size_t(under)] = rule;
            else
                loose.push_back(rule);
        }

        // Positions in twips from the band's top, so that the paragraphs,
        // borders and spacing add up to the band's height.
        QByteArray out;
        int cursor = twips(band.top);
        for (size_t i = 0; i < band.lines.size(); ++i) {
            const ExportTextLine &line = band.lines[i];
            const int textTop = twips(line.top);
            const int textHeight = std::max(1, twips(line.bottom) - textTop);
            const bool last = i + 1 == band.lines.size() && loose.empty();

            int before = std::max(0, textTop - cursor);
            QByteArray borders;
            int textStart = cursor + before;
            if (const LineItem *rule = above[i]) {
                const int width = borderWidth(*rule);
                before = std::max(0, twips(rule->from.y() - rule->width / 2) - cursor);
                const int space = std::clamp(textTop - (cursor + before + width), 0, kMaxBorderSpace);
                borders += border("\\brdrt", *rule, space);
                textStart = cursor + before + width + space;
            }
            int end = textStart + textHeight;
            if (const LineItem *rule = below[i]) {
                const int width = borderWidth(*rule);
                const int space = std::clamp(twips(rule->from.y() - rule->width / 2) - end, 0, kMaxBorderSpace);
                borders += border("\\brdrb", *rule, space);
                end += space + width;
            }

            out += "\\pard\\plain";
            out += alignment(line);
            out += "\\sb" + num(before);
            if (last) {
                const int after = std::max(0, twips(band.bottom) - end);
                out += "\\sa" + num(after);
                end += after;
            }
            out += "\\sl-" + num(textHeight) + "\\slmult0" + borders + ' ';
            for (size_t t = 0; t < line.texts.size(); ++t) {
                if (t > 0)
                    out += "\\tab ";
                out += run(*line.texts[t]);
            }
            out += "\\par\r\n";
            cursor = end;
        }
        for (const LineItem *rule : loose) {
            const int top = twips(rule->from.y() - rule->width / 2);
            out += "\\pard\\plain\\fs2\\sb" + num(std::max(0, top - cursor - 1)) + "\\sl-1\\slmult0"
                   + border("\\brdrb", *rule, 0) + "\\par\r\n";
            cursor = std::max(cursor, top + 1 + borderWidth(*rule));
        }
        return out;
    }

    QByteArray alignment(const ExportTextLine &line) const
    {
        const TextItem &first = *line.texts.front();
        const int leftIndent = std::max(0, twips(first.rect.left() - m_left));
        const int rightIndent = std::max(0, twips(m_right - first.rect.right()));
        if (line.texts.size() == 1) {
            switch (first.hAlign) {
            case HAlign::Left: return "\\ql\\li" + num(leftIndent);
            case HAlign::Center: return "\\qc\\li" + num(leftIndent) + "\\ri" + num(rightIndent);
            case HAlign::Right: return "\\qr\\ri" + num(rightIndent);
            }
        }
        QByteArray out = "\\ql\\li" + num(leftIndent);
        for (size_t t = 1; t < line.texts.size(); ++t) {
            const TextItem &text = *line.texts[t];
            switch (text.hAlign) {
            case HAlign::Left: out += "\\tx" + num(std::max(0, twips(text.rect.left() - m_left))); break;
            case HAlign::Center: out += "\\tqc\\tx" + num(std::max(0, twips(text.rect.center().x() - m_left))); break;
            case HAlign::Right: out += "\\tqr\\tx" + num(std::max(0, twips(text.rect.right() - m_left))); break;
            }
        }
        return out;
    }

    static int borderWidth(const LineItem &rule) { return std::clamp(twips(rule.width), 1, 75); }

    QByteArray border(const char *side, const LineItem &rule, int space)
    {
        return QByteArray(side) + "\\brdrs\\brdrw" + num(borderWidth(rule)) + "\\brsp" + num(space) + "\\brdrcf"
               + num(m_colors.indexOf(rule.color));
    }

    QByteArray run(const TextItem &text)
    {
        QByteArray out;
        appendRun(out, text);
        return out;
    }

    // Appends in place: a page has thousands of runs.
    void appendRun(QByteArray &out, const TextItem &text)
    {
        out += "{\\f";
        appendNum(out, m_fonts.indexOf(text.font.family));
        out += "\\fs";
        appendNum(out, fontHalfPoints(text.font));
        if (text.font.bold)
            out += "\\b";
        if (text.font.italic)
            out += "\\i";
        out += "\\cf";
        appendNum(out, m_colors.indexOf(text.color));
        out += ' ';
        appendRtfEscaped(out, text.text);
        out += '}';
    }

    QByteArray table(const ExportPage &layout)
    {
        // Pages are much alike: room for what the last one took saves growing.
        QByteArray out;
        out.reserve(m_tableBytes);
        double rowTop = 0;
        double inset = 0;
        for (const ExportCellRow &row : layout.rows)
            for (const auto &texts : row.cells)
                for (const TextItem *text : texts)
                    inset = std::max(inset, text->gapX);
        const int gap = twips(inset);
        for (const ExportCellRow &row : layout.rows) {
            // Heights from the running total, so rounding never adds up past the page.
            const int height = std::max(1, twips(rowTop + layout.rowHeight) - twips(rowTop));
            rowTop += layout.rowHeight;
            // The text keeps its inset from the cell's left edge; the right one
            // goes to the text, as slack for a reader's wider face, and no cell
            // wraps, so that no part of a text is hidden below the exact height.
            out += "\\trowd\\trgaph";
            appendNum(out, gap);
            out += "\\trleft0\\trpaddl";
            appendNum(out, gap);
            out += "\\trpaddr0\\trpaddfl3\\trpaddfr3\\trrh-";
            appendNum(out, height);
            out += "\r\n";
            for (int c = 0; c < layout.columns; ++c) {
                out += "\\clvertalb\\clNoWrap";
                if (const LineItem *rule = row.rules[size_t(c)]) {
                    out += "\\clbrdrb\\brdrs\\brdrw";
                    appendNum(out, borderWidth(*rule));
                    out += "\\brdrcf";
                    appendNum(out, m_colors.indexOf(rule->color));
                }
                out += "\\cellx";
                appendNum(out, twips((c + 1) * layout.columnWidth));
                out += "\r\n";
            }
            for (int c = 0; c < layout.columns; ++c) {
                out += "\\pard\\plain\\intbl\\ql ";
                const auto &texts = row.cells[size_t(c)];
                for (size_t t = 0; t < texts.size(); ++t) {
                    if (t > 0)
                        out += ' ';
                    appendRun(out, *texts[t]);
                }
                out += "\\cell\r\n";
            }
            out += "\\row\r\n";
        }
        m_tableBytes = out.size();
        return out;
    }

    FontTable m_fonts;
    ColorTable m_colors;
    double m_left = 0;
    double m_right = 0;
    qsizetype m_tableBytes = 0;
};

} // namespace

QByteArray rtfEscape(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    appendRtfEscaped(out, text);
    return out;
}

QByteArray renderRtf(const PreparedReport &report)
{
    return RtfWriter().render(report);
}

namespace {

// Lets the threads that render pages write them in page order.
class Turns
{
public:
    // False once the write was given up.
    bool waitFor(long sequence)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_next == sequence || m_broken; });
        return !m_broken;
    }
    void pass()
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_next;
        }
        m_changed.notify_all();
    }
    void giveUp()
    {
        {
            std::lock_guard lock(m_mutex);
            m_broken = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    long m_next = 1;
    bool m_broken = false;
};

struct RtfPageJob
{
    long sequence = 0;
    PreparedPage page;
};

// Writes the pages with the tables of the first one, which is written here
// along with them: they ask the font database. Later pages are rendered on
// a few threads while the next ones are laid out, each with its own copy of
// the tables, and handed on to be written in order. False, once every page
// has been seen, when a later page would have added to the tables: what is
// written then stops short.
bool writeRtfRun(const PageProducer &produce, QIODevice &device, const RtfWriter &known)
{
    RtfWriter first = known;
    std::pair<size_t, size_t> written;
    long pages = 0;
    std::atomic<bool> grew{false};
    PiecewiseWrite out(device);
    Turns turns;

    const bool threaded = !AddressSpaceIsLimited();
    const unsigned cores = std::thread::hardware_concurrency();
    const size_t renderers = threaded ? std::clamp(cores > 2 ? cores - 2 : 1u, 1u, 3u) : 1;
    std::vector<RtfWriter> writers(renderers);
    // The bytes go out on a thread of their own, so that a renderer hands
    // its page on and the next one's turn comes without waiting for the disk.
    WorkStage<QByteArray> writing([&](QByteArray &bytes) { out.write(bytes); }, {}, threaded);
    std::vector<std::unique_ptr<WorkStage<RtfPageJob>>> rendering;
    for (size_t r = 0; r < renderers; ++r) {
        rendering.push_back(std::make_unique<WorkStage<RtfPageJob>>(
            [&, r](RtfPageJob &job) {
                QByteArray section = RtfWriter::kPageBreak;
                if (!grew.load())
                    section += writers[r].page(job.page);
                job.page = PreparedPage();
                const bool added = writers[r].tableSizes() != written;
                if (!turns.waitFor(job.sequence))
                    return;
                try {
                    if (added)
                        grew.store(true);
                    if (!grew.load())
                        writing.push(std::move(section));
                } catch (...) {
                    turns.giveUp();
                    throw;
                }
                turns.pass();
            },
            std::function<void()>(), threaded));
    }
    // Whatever ends the run, no renderer waits for a page that will not come.
    struct GiveUpOnExit
    {
        Turns &turns;
        ~GiveUpOnExit() { turns.giveUp(); }
    } giveUpOnExit{turns};

    produce([&](PreparedPage &&page) {
        if (exportCancelRequested())
            throw ExportCancelled();
        if (pages == 0) {
            const QByteArray section = first.page(page);
            out.write(first.prologue(&page) + section);
            written = first.tableSizes();
            std::fill(writers.begin(), writers.end(), first);
        } else {
            rendering[size_t(pages) % renderers]->push({pages, std::move(page)});
        }
        ++pages;
    });
    for (auto &stage : rendering)
        stage->requestStop(false);
    for (auto &stage : rendering)
        stage->close();
    writing.close();
    if (grew.load())
        return false;
    out.write(pages > 0 ? QByteArray(RtfWriter::kLastPageEnd) + RtfWriter::kDocumentEnd
                        : first.prologue(nullptr) + RtfWriter::kDocumentEnd);
    return true;
}

} // namespace

void writeRtfPages(const PageProducer &produce, QIODevice &device)
{
    // The font and colour tables come before the first page but list what
    // every page uses, in order of first use. A worksheet's first page uses
    // all there is, so they are written with it. Should a later page add to
    // them, one more run only completes the tables, and a third writes from
    // the start with them known in full: its pages render to the same bytes
    // as before, and the longer tables make the file longer than what the
    // first run left, so nothing of that stays behind.
    if (writeRtfRun(produce, device, RtfWriter()))
        return;
    RtfWriter known;
    produce([&](PreparedPage &&page) {
        if (exportCancelRequested())
            throw ExportCancelled();
        known.page(page);
    });
    if (device.seek(0) && writeRtfRun(produce, device, known))
        return;
    throw std::runtime_error("the pages changed between two runs of the layout");
}

} // namespace numerelle::report
