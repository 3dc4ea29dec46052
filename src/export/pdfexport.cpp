#include "export/pdfexport.h"

#include "export/exportfile.h"
#include "export/fontsubset.h"
#include "export/workstage.h"
#include "render/glyphtable.h"
#include "render/pagepainter.h"
#include "worksheet/textmeasure.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextLayout>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace numerelle::report {

namespace {

// Fonts are resolved and pages measured as for a PDF device of this
// resolution, so that every glyph lands where the painter would put it.
constexpr int kDeviceDpi = 1200;

// Page contents compress at this zlib level. Measured on a million
// questions: level 1 wrote 25.9 MB, level 6 21.9 MB in half as long again;
// text this repetitive gains little from more effort.
constexpr int kContentLevel = 1;

// Objects whose numbers are fixed: the rest follow in the order made.
enum FixedObject { CatalogObject = 1, PagesObject, InfoObject, ResourcesObject, FirstFreeObject };

QPageLayout layoutOf(const PreparedPage &page)
{
    const QSizeF mm(page.paperWidthMm, page.paperHeightMm);
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    // The painter draws the whole paper, margins included.
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// Numbers in thousandths, the precision every coordinate is written in.
long long milli(double v)
{
    return std::llround(v * 1000);
}

void appendInteger(std::string &out, long long v)
{
    char digits[24];
    int n = 0;
    const bool negative = v < 0;
    unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do {
        digits[n++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (negative)
        out += '-';
    while (n)
        out += digits[--n];
}

void appendMilli(std::string &out, long long m)
{
    if (m < 0) {
        out += '-';
        m = -m;
    }
    appendInteger(out, m / 1000);
    int fraction = int(m % 1000);
    if (fraction) {
        out += '.';
        char digits[3] = {char('0' + fraction / 100), char('0' + fraction / 10 % 10), char('0' + fraction % 10)};
        int used = 3;
        while (digits[used - 1] == '0')
            --used;
        out.append(digits, used);
    }
}

void appendNumber(std::string &out, double v)
{
    appendMilli(out, milli(v));
}

// Numbers and the operator that takes them, on a line of their own.
void appendOperation(std::string &out, std::initializer_list<double> operands, const char *op)
{
    for (const double operand : operands) {
        appendNumber(out, operand);
        out += ' ';
    }
    out += op;
    out += '\n';
}

void appendColor(std::string &out, const QColor &color, const char *op)
{
    appendOperation(out, {color.redF(), color.greenF(), color.blueF()}, op);
}

QByteArray hexUtf16(const QString &text)
{
    QByteArray out("<FEFF");
    for (const QChar c : text)
        out += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    return out + '>';
}

QByteArray deflated(const char *data, size_t size, int level)
{
    uLongf bound = compressBound(uLong(size));
    QByteArray out(qsizetype(bound), Qt::Uninitialized);
    const int status = compress2(reinterpret_cast<Bytef *>(out.data()), &bound,
                                 reinterpret_cast<const Bytef *>(data), uLong(size), level);
    if (status == Z_MEM_ERROR)
        throw std::bad_alloc();
    if (status != Z_OK)
        throw std::runtime_error("compression failed");
    out.truncate(qsizetype(bound));
    return out;
}

// The bytes of a PDF with each object's offset, buffered into large writes.
class PdfOutput
{
public:
    explicit PdfOutput(QIODevice &device) : m_device(device) {}

    void beginObject(int number)
    {
        if (size_t(number) >= m_offsets.size())
            m_offsets.resize(size_t(number) + 1, -1);
        m_offsets[size_t(number)] = m_written + m_pending.size();
        m_pending += QByteArray::number(number);
        m_pending += " 0 obj\n";
    }
    void endObject() { write("\nendobj\n"); }

    void object(int number, const QByteArray &body)
    {
        beginObject(number);
        write(body);
        endObject();
    }

    // A stream object whose data is already compressed.
    void stream(int number, const QByteArray &data, const QByteArray &extra = {})
    {
        beginObject(number);
        write(streamHead(data, extra));
        write(data);
        write("\nendstream");
        endObject();
    }
    static QByteArray streamHead(const QByteArray &data, const QByteArray &extra)
    {
        return "<</Filter /FlateDecode /Length " + QByteArray::number(data.size()) + extra + ">>\nstream\n";
    }

    void write(const QByteArray &bytes)
    {
        m_pending += bytes;
        if (m_pending.size() >= kFlushSize)
            flush();
    }
    void write(const char *text) { write(QByteArray::fromRawData(text, qsizetype(strlen(text)))); }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        writeBytes(m_device, m_pending);
        m_written += m_pending.size();
        m_pending.clear();
    }

    qint64 position() const { return m_written + m_pending.size(); }
    const std::vector<qint64> &offsets() const { return m_offsets; }

private:
    static constexpr qsizetype kFlushSize = 1 << 20;
    QIODevice &m_device;
    QByteArray m_pending;
    qint64 m_written = 0;
    std::vector<qint64> m_offsets;
};

// One face's glyphs in the document, however many sizes and drawers draw
// them. The drawer that met it first owns it: only that drawer's thread
// touches the subset's QRawFont, and writes the face. Ids are handed out
// under the face's lock; an id's width and text are noted before the id is,
// and never move, so drawers read them without the lock.
struct Face
{
    Face(const QRawFont &raw, int drawer) : subset(raw), owner(drawer) {}

    // The subset id of `glyph`. `design` is the caller's own copy of the
    // face at its em size, for the width of a glyph met first.
    quint16 id(quint32 glyph, QStringView text, const QRawFont &design)
    {
        const std::lock_guard lock(mutex);
        const quint16 id = subset.add(glyph);
        if (id >= noted) {
            std::unique_ptr<Noted[]> &chunk = chunks[id / kChunk];
            if (!chunk)
                chunk = std::make_unique<Noted[]>(kChunk);
            const QList<QPointF> advance =
                design.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
            Noted &entry = chunk[id % kChunk];
            entry.width = advance.isEmpty() ? 0 : advance.front().x() * 1000 / design.unitsPerEm();
            entry.text = text.toString();
            noted = id + 1;
        }
        return id;
    }
    double width(quint16 id) const { return chunks[id / kChunk][id % kChunk].width; }
    const QString &text(quint16 id) const { return chunks[id / kChunk][id % kChunk].text; }

    // What an id was handed out with: its width in 1/1000 em and the
    // characters it draws. Kept in chunks that never move once made.
    struct Noted
    {
        double width = 0;
        QString text;
    };
    static constexpr size_t kChunk = 256;

    std::mutex mutex;
    FontSubset subset;
    const int owner;            // the drawer that writes it
    int noted = 1;              // ids whose width and text are noted
    std::array<std::unique_ptr<Noted[]>, 65536 / kChunk> chunks;
    QByteArray key;
    int number = 0;             // resource name /F<number>
};

// The faces of a document, shared by its drawers.
struct FaceRegistry
{
    std::mutex mutex;
    std::vector<std::unique_ptr<Face>> faces;
};

// A text laid out by the text layout, relative to its rectangle's corner.
struct LaidOutGlyph
{
    Face *face;
    double pixelSize;
    quint32 glyph;
    QPointF position;
    QString text;
};

struct PageJob
{
    int sequence = 0;            // pages first, then each drawer's fonts
    bool fonts = false;          // no page: the fonts, once every page is drawn
    std::vector<std::pair<int, QByteArray>> objects; // written as they are
    PreparedPage page;
    QByteArray compressed;      // the page's content stream
    QRectF mediaBox;
    int pageObject = 0;
    int contentObject = 0;
};

} // namespace

// Draws pages into compressed content streams, with the fonts they use:
// one for each drawing thread, which alone makes and lets go of its fonts.
class PageDrawer
{
public:
    PageDrawer(int index, std::atomic<int> &objects, FaceRegistry &faces, std::mutex &fontWriting)
        : m_index(index), m_objects(objects), m_registry(faces), m_fontWriting(fontWriting),
          m_fontDevice(&m_fontBuffer)
    {
        m_fontDevice.setResolution(kDeviceDpi);
    }
    ~PageDrawer() { releaseFonts(); }

    void draw(PageJob &job) { drawPage(job); }
    // The resource entries of its faces, once their objects are made.
    const QByteArray &resources() const { return m_resources; }

    // The objects of the faces this drawer met first, on its thread, where
    // they were made and must be let go.
    void writeFonts(PageJob &job)
    {
        // One drawer at a time: a face's tables are copied whole to subset it.
        const std::lock_guard one(m_fontWriting);
        const auto object = [&job](int number, const QByteArray &body) { job.objects.emplace_back(number, body); };
        const auto stream = [&job](int number, const QByteArray &data, const QByteArray &extra = {}) {
            job.objects.emplace_back(number, PdfOutput::streamHead(data, extra) + data + "\nendstream");
        };
        // Each face: Type0 font, CID font, descriptor, program, Unicode map.
        const std::lock_guard faces(m_registry.mutex);
        for (const auto &face : m_registry.faces) {
            // Another drawer's face, or one its drawer has let go already.
            if (!face || face->owner != m_index)
                continue;
            const int type0 = newObject(), cidFont = newObject(), descriptor = newObject(), unicode = newObject();
            const FontSubset &subset = face->subset;
            const QByteArray name = subsetTag(*face) + '+' + subset.postScriptName();

            // A face with neither tables nor outlines is named, not embedded:
            // a reader draws the text in a face of its own.
            const QByteArray file = subset.program();
            const int program = file.isEmpty() ? 0 : newObject();
            if (program)
                stream(program, deflated(file.constData(), size_t(file.size()), Z_BEST_COMPRESSION),
                       " /Length1 " + QByteArray::number(file.size()));

            std::string d = "<</Type /FontDescriptor /FontName /" + name.toStdString() + " /Flags ";
            appendInteger(d, 4 | (subset.fixedPitch() ? 1 : 0) | (subset.serif() ? 2 : 0));
            d += " /FontBBox [";
            const QRectF box = subset.boundingBox();
            for (const double v : {box.left(), box.top(), box.right(), box.bottom()}) {
                appendInteger(d, std::llround(v));
                d += ' ';
            }
            d += "] /ItalicAngle ";
            appendNumber(d, subset.italicAngle());
            d += " /Ascent ";
            appendInteger(d, std::llround(subset.ascent()));
            d += " /Descent ";
            appendInteger(d, std::llround(subset.descent()));
            d += " /CapHeight ";
            appendInteger(d, std::llround(subset.capHeight()));
            d += " /StemV 80";
            if (program)
                d += " /FontFile2 " + std::to_string(program) + " 0 R";
            d += ">>";
            object(descriptor, QByteArray::fromStdString(d));

            std::string c = "<</Type /Font /Subtype /CIDFontType2 /BaseFont /" + name.toStdString()
                            + " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>>"
                            + " /FontDescriptor " + std::to_string(descriptor)
                            + " 0 R /CIDToGIDMap /Identity /DW 1000 /W [1 [";
            for (int id = 1; id < face->noted; ++id) {
                appendNumber(c, face->width(quint16(id)));
                c += ' ';
            }
            c += "]]>>";
            object(cidFont, QByteArray::fromStdString(c));

            stream(unicode, toUnicode(*face));

            object(type0, "<</Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H"
                              + " /DescendantFonts [" + QByteArray::number(cidFont) + " 0 R] /ToUnicode "
                              + QByteArray::number(unicode) + " 0 R>>");
            m_resources += " /F" + QByteArray::number(face->number) + ' ' + QByteArray::number(type0) + " 0 R";
        }
    }

    // Fonts belong to the thread that made them.
    void releaseFonts() noexcept
    {
        m_tables.clear();
        m_laidOut.clear();
        m_known.clear();
        const std::lock_guard faces(m_registry.mutex);
        for (auto &face : m_registry.faces)
            if (face && face->owner == m_index)
                face.reset();
    }

private:
    // The faces met by this drawer, with its own copy of each at its em size.
    struct KnownFace
    {
        QRawFont raw;
        Face *face;
        QRawFont design;
    };

    int newObject() { return m_objects++; }

    // Six capitals that tell this subset of the face from other subsets.
    static QByteArray subsetTag(const Face &face)
    {
        size_t hash = qHash(face.key) ^ size_t(face.number);
        for (int id = 1; id < face.noted; ++id)
            hash = hash * 31 + qHash(face.text(quint16(id)));
        QByteArray tag(6, 'A');
        for (char &c : tag) {
            c = char('A' + hash % 26);
            hash /= 26;
        }
        return tag;
    }

    static QByteArray toUnicode(const Face &face)
    {
        std::string map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                          "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                          "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                          "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
        std::vector<size_t> mapped;
        for (int id = 1; id < face.noted; ++id)
            if (!face.text(quint16(id)).isEmpty())
                mapped.push_back(id);
        char hex[8];
        for (size_t from = 0; from < mapped.size(); from += 100) {
            const size_t count = std::min<size_t>(100, mapped.size() - from);
            map += std::to_string(count) + " beginbfchar\n";
            for (size_t k = from; k < from + count; ++k) {
                snprintf(hex, sizeof hex, "%04X", unsigned(mapped[k]));
                map += '<';
                map += hex;
                map += "> <";
                for (const QChar unit : face.text(quint16(mapped[k]))) {
                    snprintf(hex, sizeof hex, "%04X", unsigned(unit.unicode()));
                    map += hex;
                }
                map += ">\n";
            }
            map += "endbfchar\n";
        }
        map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        return deflated(map.data(), map.size(), Z_BEST_COMPRESSION);
    }

    // Drawing: the page's lines, then its texts, in report units with y down.
    void drawPage(PageJob &job)
    {
        const PreparedPage &page = job.page;
        const QPageLayout layout = layoutOf(page);
        // The device's own page size in pixels, rounded its own way.
        if (!m_deviceLayout.isEquivalentTo(layout) || m_deviceLayout.orientation() != layout.orientation()) {
            m_fontDevice.setPageLayout(layout);
            m_deviceLayout = layout;
        }
        const QSize device(m_fontDevice.width(), m_fontDevice.height());
        job.mediaBox = layout.fullRectPoints();
        // One buffer for every page this drawer draws, so it grows once.
        std::string &out = m_content;
        out.clear();
        if (!page.paperSize.isEmpty()) {
            // The paper fills the page as the painter fits it to the device.
            const double scale = std::min(device.width() / page.paperSize.width(),
                                          device.height() / page.paperSize.height())
                                 * 72.0 / kDeviceDpi;
            char matrix[96];
            snprintf(matrix, sizeof matrix, "%.9g 0 0 %.9g 0 %.9g cm\n", scale, -scale, job.mediaBox.height());
            out += matrix;
            drawLines(page, out);
            drawTexts(page, out);
        }
        job.compressed = deflated(out.data(), out.size(), kContentLevel);
    }

    void drawLines(const PreparedPage &page, std::string &out)
    {
        const LineItem *pen = nullptr;
        for (const LineItem &line : page.lines) {
            if (!pen || pen->color != line.color || pen->width != line.width) {
                if (pen)
                    out += "S\n";
                if (!pen)
                    out += "0 J\n";
                appendNumber(out, line.width);
                out += " w\n";
                appendColor(out, line.color, "RG");
                pen = &line;
            }
            appendNumber(out, line.from.x());
            out += ' ';
            appendNumber(out, line.from.y());
            out += " m ";
            appendNumber(out, line.to.x());
            out += ' ';
            appendNumber(out, line.to.y());
            out += " l\n";
        }
        if (pen)
            out += "S\n";
    }

    // Fonts and the glyph tables drawn from them.
    struct TableFace
    {
        TableFace(const FontSpec &fontSpec, const QFont &font, const QPaintDevice *device) : table(fontSpec, font, device) {}
        GlyphTable table;
        Face *face = nullptr;
        double pixelSize = 0;
        // Latin-1 characters seen so far, and the subset id of each that a
        // string may hold as it is (0: one that takes the general path).
        std::array<bool, 256> known{};
        std::array<quint16, 256> ready{};
        // How far each one's advance puts the next glyph past its width's
        // place, in thousandths of an em.
        std::array<double, 256> drift{};
    };

    struct TextState
    {
        bool open = false;
        const Face *face = nullptr;
        double pixelSize = 0;
        QColor color;
        bool colorSet = false;
        long long x = 0, y = 0; // the text line's origin, thousandths of a unit
    };

    void drawTexts(const PreparedPage &page, std::string &out)
    {
        TextState state;
        for (const TextItem &text : page.texts) {
            if (text.text.isEmpty())
                continue;
            const QRectF &r = text.rect;
            if (!text.clip && text.hAlign == HAlign::Left && text.vAlign == VAlign::Top) {
                TableFace &table = tableFor(text.font);
                if (drawReady(state, table, text, out))
                    continue;
                m_indexes.clear();
                m_positions.clear();
                if (table.table.append(text.text, r.left() + text.gapX, r.top() + text.gapY, m_indexes,
                                       m_positions)) {
                    if (!table.face) {
                        table.face = faceFor(table.table.rawFont());
                        table.pixelSize = table.table.rawFont().pixelSize();
                    }
                    drawTableText(state, *table.face, table.pixelSize, text, out);
                    continue;
                }
            }
            const std::vector<LaidOutGlyph> &glyphs = laidOut(text);
            if (text.clip) {
                closeText(state, out);
                out += "q\n";
                appendOperation(out, {r.left(), r.top(), r.width(), r.height()}, "re W n");
            }
            drawLaidOut(state, glyphs, r.topLeft(), text.color, out);
            if (text.clip) {
                closeText(state, out);
                out += "Q\n";
                // Restoring the graphics state forgot the fill colour.
                state.colorSet = false;
            }
        }
        closeText(state, out);
    }

    void closeText(TextState &state, std::string &out)
    {
        if (state.open) {
            out += "ET\n";
            state.open = false;
        }
    }

    // Moves to (x, y), with the face and colour in force.
    void startRun(TextState &state, const Face &face, double pixelSize, const QColor &color, double x, double y,
                  std::string &out)
    {
        if (!state.colorSet || state.color != color) {
            appendColor(out, color, "rg");
            state.color = color;
            state.colorSet = true;
        }
        const long long mx = milli(x), my = milli(y);
        if (!state.open) {
            out += "BT\n";
            state.open = true;
            state.face = nullptr;
            // Text space upright in the page's downward units.
            out += "1 0 0 -1 ";
            appendMilli(out, mx);
            out += ' ';
            appendMilli(out, my);
            out += " Tm\n";
        } else {
            appendMilli(out, mx - state.x);
            out += ' ';
            appendMilli(out, state.y - my);
            out += " Td\n";
        }
        state.x = mx;
        state.y = my;
        if (state.face != &face || state.pixelSize != pixelSize) {
            out += "/F";
            appendInteger(out, face.number);
            out += ' ';
            appendNumber(out, pixelSize);
            out += " Tf\n";
            state.face = &face;
            state.pixelSize = pixelSize;
        }
    }

    static void appendGlyph(std::string &out, quint16 id)
    {
        for (const char byte : {char(id >> 8), char(id & 0xff)}) {
            switch (byte) {
            case '(': case ')': case '\\': out += '\\'; out += byte; break;
            case '\r': out += "\\r"; break;
            default: out += byte;
            }
        }
    }

    // Glyphs at `xs` (report units) on one baseline. Where the widths alone
    // would put a glyph more than half a thousandth of an em off its place,
    // the string moves it there.
    void appendString(std::string &out, const Face &face, double pixelSize, const quint16 *ids, const double *xs,
                      int count)
    {
        const double perUnit = 1000 / pixelSize; // thousandths of an em per report unit
        double expected = xs[0];
        bool adjusted = false;
        for (int i = 1; i < count && !adjusted; ++i) {
            expected += face.width(ids[i - 1]) / perUnit;
            adjusted = std::abs(xs[i] - expected) * perUnit >= 0.5;
        }
        if (!adjusted) {
            out += '(';
            for (int i = 0; i < count; ++i)
                appendGlyph(out, ids[i]);
            out += ")Tj\n";
            return;
        }
        out += "[(";
        expected = xs[0];
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                expected += face.width(ids[i - 1]) / perUnit;
                const long long move = std::llround((expected - xs[i]) * perUnit);
                if (move) {
                    out += ')';
                    appendInteger(out, move);
                    out += '(';
                    expected -= double(move) / perUnit;
                }
            }
            appendGlyph(out, ids[i]);
        }
        out += ")]TJ\n";
    }

    // The common case written straight from the table: a text of Latin-1
    // characters whose glyphs the widths alone put within half a thousandth
    // of an em of their places, as appendString would write it. False,
    // writing nothing, for any other text.
    bool drawReady(TextState &state, TableFace &table, const TextItem &text, std::string &out)
    {
        const QChar *units = text.text.constData();
        const qsizetype size = text.text.size();
        // The layout may leave trailing blanks out of the line.
        if (size == 0 || units[size - 1].isSpace())
            return false;
        char16_t previous = 0;
        double drift = 0; // thousandths of an em
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t unit = units[i].unicode();
            if (unit >= table.ready.size())
                return false;
            if (!table.known[unit])
                prepare(table, unit);
            if (!table.ready[unit])
                return false;
            if (i > 0) {
                drift += table.drift[previous];
                if (std::abs(drift) >= 0.5 || !table.table.pairFits(previous, unit))
                    return false;
            }
            previous = unit;
        }
        startRun(state, *table.face, table.pixelSize, text.color, text.rect.left() + text.gapX,
                 text.rect.top() + text.gapY + table.table.ascent(), out);
        out += '(';
        for (qsizetype i = 0; i < size; ++i)
            appendGlyph(out, table.ready[units[i].unicode()]);
        out += ")Tj\n";
        return true;
    }

    void prepare(TableFace &table, char16_t unit)
    {
        table.known[unit] = true;
        GlyphTable::Placed glyph;
        if (!table.table.placed(unit, glyph) || glyph.offset != 0)
            return;
        if (!table.face) {
            table.face = faceFor(table.table.rawFont());
            table.pixelSize = table.table.rawFont().pixelSize();
        }
        const QChar character(unit);
        const quint16 id = idOf(*table.face, glyph.index, QStringView(&character, 1));
        table.ready[unit] = id;
        table.drift[unit] = (glyph.advance - table.face->width(id) * table.pixelSize / 1000) * 1000 / table.pixelSize;
    }

    void drawTableText(TextState &state, Face &face, double pixelSize, const TextItem &text, std::string &out)
    {
        const int count = int(m_indexes.size());
        m_ids.resize(size_t(count));
        m_xs.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            m_ids[size_t(i)] = idOf(face, m_indexes[i], QStringView(text.text).mid(i, 1));
            m_xs[size_t(i)] = m_positions[i].x();
        }
        startRun(state, face, pixelSize, text.color, m_positions.front().x(), m_positions.front().y(), out);
        appendString(out, face, pixelSize, m_ids.data(), m_xs.data(), count);
    }

    void drawLaidOut(TextState &state, const std::vector<LaidOutGlyph> &glyphs, const QPointF &origin,
                     const QColor &color, std::string &out)
    {
        size_t start = 0;
        while (start < glyphs.size()) {
            // A run: one face and size on one baseline.
            const LaidOutGlyph &first = glyphs[start];
            size_t end = start + 1;
            while (end < glyphs.size() && glyphs[end].face == first.face && glyphs[end].pixelSize == first.pixelSize
                   && glyphs[end].position.y() == first.position.y() && glyphs[end].position.x() >= glyphs[end - 1].position.x())
                ++end;
            m_ids.resize(end - start);
            m_xs.resize(end - start);
            for (size_t i = start; i < end; ++i) {
                m_ids[i - start] = idOf(*glyphs[i].face, glyphs[i].glyph, glyphs[i].text);
                m_xs[i - start] = origin.x() + glyphs[i].position.x();
            }
            startRun(state, *first.face, first.pixelSize, color, m_xs.front(), origin.y() + first.position.y(), out);
            appendString(out, *first.face, first.pixelSize, m_ids.data(), m_xs.data(), int(end - start));
            start = end;
        }
    }


    QFont deviceFont(const FontSpec &fontSpec) const { return QFont(ToQFont(fontSpec), &m_fontDevice); }

    TableFace &tableFor(const FontSpec &fontSpec)
    {
        for (const auto &table : m_tables)
            if (table->table.matches(fontSpec, &m_fontDevice))
                return *table;
        EnsureRoomForFonts();
        m_tables.push_back(std::make_unique<TableFace>(fontSpec, deviceFont(fontSpec), &m_fontDevice));
        return *m_tables.back();
    }

    // A character no installed face has comes in a run of Qt's stand-in
    // engine, which has no font file to embed (and no family: asking for it
    // crashes); such characters are left out of the page.
    static bool Embeddable(const QGlyphRun &run)
    {
        const QRawFont raw = run.rawFont();
        return raw.isValid() && !raw.fontTable("head").isEmpty();
    }

    KnownFace &known(const QRawFont &raw)
    {
        for (KnownFace &known : m_known)
            if (known.raw == raw)
                return known;
        QByteArray key = raw.familyName().toUtf8() + '\0' + raw.styleName().toUtf8() + '\0'
                         + QByteArray::number(raw.weight()) + '\0' + QByteArray::number(int(raw.style())) + '\0'
                         + raw.fontTable("head") + raw.fontTable("maxp");
        Face *face = nullptr;
        {
            const std::lock_guard faces(m_registry.mutex);
            for (const auto &shared : m_registry.faces)
                if (shared && shared->key == key)
                    face = shared.get();
            if (!face) {
                m_registry.faces.push_back(std::make_unique<Face>(raw, m_index));
                face = m_registry.faces.back().get();
                face->key = std::move(key);
                face->number = int(m_registry.faces.size());
            }
        }
        QRawFont design = raw;
        design.setPixelSize(raw.unitsPerEm());
        m_known.push_back({raw, face, design});
        return m_known.back();
    }

    Face *faceFor(const QRawFont &raw) { return known(raw).face; }

    // The subset id of a glyph of `face`, through this drawer's own copy.
    quint16 idOf(Face &face, quint32 glyph, QStringView text)
    {
        for (const KnownFace &known : m_known)
            if (known.face == &face)
                return face.id(glyph, text, known.design);
        Q_UNREACHABLE();
    }

    // A text that the text layout places, as QPainter::drawText would in
    // its rectangle, kept for the next page that shows it again.
    const std::vector<LaidOutGlyph> &laidOut(const TextItem &item)
    {
        const QRectF inner(item.gapX, item.gapY, std::max(0.0, item.rect.width() - 2 * item.gapX),
                           std::max(0.0, item.rect.height() - 2 * item.gapY));
        const int flags = TextDrawingFlags(item);
        // The text, its font and its box: the same on every page for most.
        QByteArray key;
        const auto add = [&key](const void *data, size_t size) { key.append(static_cast<const char *>(data), qsizetype(size)); };
        const double numbers[] = {item.font.pixelSize, inner.x(), inner.y(), inner.width(), inner.height()};
        const int switches[] = {flags, int(item.font.bold), int(item.font.italic), int(item.text.size())};
        add(numbers, sizeof numbers);
        add(switches, sizeof switches);
        add(item.text.constData(), size_t(item.text.size()) * sizeof(QChar));
        add(item.font.family.constData(), size_t(item.font.family.size()) * sizeof(QChar));
        const auto found = m_laidOut.constFind(key);
        if (found != m_laidOut.constEnd())
            return *found;

        EnsureRoomForFonts();
        const QFont font = deviceFont(item.font);
        // Where drawText puts the block of lines in the rectangle.
        const QRectF bounds = QFontMetricsF(font).boundingRect(inner, flags, item.text);
        QString text = item.text;
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(text, font);
        QTextOption option(Qt::Alignment(flags & Qt::AlignHorizontal_Mask));
        option.setWrapMode(QTextOption::ManualWrap);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        const double leading = QFontMetricsF(font).leading();
        double height = -leading;
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(bounds.width());
            // Lines start on whole units, each its ascent and descent (not
            // its rounded height) below the last, as drawText sets them.
            height = std::ceil(height + leading);
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
        }
        layout.endLayout();

        std::vector<LaidOutGlyph> glyphs;
        // The characters each glyph draws, for the text's Unicode map.
        QHash<QPair<Face *, quint32>, QString> sources;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            for (const QGlyphRun &run : layout.glyphRuns(int(i), int(length))) {
                if (!Embeddable(run))
                    continue;
                Face *face = faceFor(run.rawFont());
                for (const quint32 glyph : run.glyphIndexes())
                    sources.insert(qMakePair(face, glyph), text.mid(i, length));
            }
            i += length - 1;
        }
        for (const QGlyphRun &run : layout.glyphRuns()) {
            if (!Embeddable(run))
                continue;
            Face *face = faceFor(run.rawFont());
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype g = 0; g < indexes.size(); ++g) {
                glyphs.push_back({face, run.rawFont().pixelSize(), indexes[g], bounds.topLeft() + positions[g],
                                  sources.value(qMakePair(face, indexes[g]))});
            }
        }
        // In reading order, as a reader extracting the text expects them.
        std::stable_sort(glyphs.begin(), glyphs.end(), [](const LaidOutGlyph &a, const LaidOutGlyph &b) {
            return a.position.y() != b.position.y() ? a.position.y() < b.position.y() : a.position.x() < b.position.x();
        });
        return *m_laidOut.insert(key, std::move(glyphs));
    }

    const int m_index;
    std::atomic<int> &m_objects;
    FaceRegistry &m_registry;
    std::mutex &m_fontWriting;
    QBuffer m_fontBuffer;
    QPdfWriter m_fontDevice;
    QPageLayout m_deviceLayout;
    QByteArray m_resources;
    std::string m_content;

    std::vector<std::unique_ptr<TableFace>> m_tables;
    std::vector<KnownFace> m_known;
    QHash<QByteArray, std::vector<LaidOutGlyph>> m_laidOut;
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
    std::vector<quint16> m_ids;
    std::vector<double> m_xs;
};

class PdfPageWriter::Document
{
public:
    explicit Document(QIODevice &device) : m_output(device)
    {
        m_output.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
        // A short document is drawn by one drawer, so that each of its fonts
        // is embedded once; a long one shares its pages among a few.
        const unsigned cores = std::thread::hardware_concurrency();
        const int drawers = m_threaded ? int(std::clamp(cores > 2 ? cores - 2 : 1u, 1u, 3u)) : 1;
        for (int d = 0; d < drawers; ++d) {
            m_drawers.push_back(std::make_unique<PageDrawer>(d, m_nextObject, m_faces, m_fontWriting));
            PageDrawer &drawer = *m_drawers.back();
            m_drawing.push_back(std::make_unique<WorkStage<PageJob>>(
                [this, &drawer](PageJob &job) {
                    if (job.fonts)
                        drawer.writeFonts(job);
                    else
                        drawer.draw(job);
                    job.page = PreparedPage();
                    m_writing.push(std::move(job));
                },
                [this, &drawer] {
                    // A face stays until no drawer draws with it any more.
                    m_drawersEnding.arriveAndWait();
                    drawer.releaseFonts();
                },
                m_threaded));
        }
        int threads = 0;
        for (const auto &stage : m_drawing)
            threads += stage->threaded();
        m_drawersEnding.expect(threads);
    }

    // An unfinished document is cut off where it stands: pages still queued
    // are not written.
    ~Document()
    {
        for (auto &stage : m_drawing)
            stage->requestStop(true);
        for (auto &stage : m_drawing)
            stage->join();
        m_writing.abandon();
    }

    // Pages are drawn and compressed on the drawers' threads and written in
    // their order on another; only their object numbers are handed out here.
    void addPage(PreparedPage &&page)
    {
        if (exportCancelRequested())
            throw ExportCancelled();
        PageJob job;
        job.sequence = int(m_pageObjects.size());
        job.pageObject = newObject();
        job.contentObject = newObject();
        m_pageObjects.push_back(job.pageObject);
        job.page = std::move(page);
        const size_t drawer = job.sequence < kPagesOfOneDrawer ? 0 : size_t(job.sequence) % m_drawing.size();
        m_drawing[drawer]->push(std::move(job));
    }

    void finish()
    {
        if (m_pageObjects.empty()) {
            PreparedPage blank;
            blank.paperSize = QSizeF(210 * kUnitsPerMm, 297 * kUnitsPerMm);
            addPage(std::move(blank));
        }
        // Every page drawn before any face is written, whoever met it first.
        for (auto &stage : m_drawing)
            stage->waitIdle();
        for (size_t d = 0; d < m_drawing.size(); ++d) {
            PageJob fonts;
            fonts.fonts = true;
            fonts.sequence = int(m_pageObjects.size() + d);
            m_drawing[d]->push(std::move(fonts));
        }
        for (auto &stage : m_drawing)
            stage->requestStop(false);
        for (auto &stage : m_drawing)
            stage->join();
        for (auto &stage : m_drawing)
            stage->rethrow();
        m_writing.close();
        QByteArray resources = "<</ProcSet [/PDF /Text] /Font <<";
        for (const auto &drawer : m_drawers)
            resources += drawer->resources();
        m_output.object(ResourcesObject, resources + ">> >>");
        QByteArray kids;
        for (const int object : m_pageObjects)
            kids += QByteArray::number(object) + " 0 R ";
        m_output.object(PagesObject, "<</Type /Pages /Kids [" + kids + "] /Count "
                                         + QByteArray::number(qsizetype(m_pageObjects.size())) + ">>");
        const QString title = QCoreApplication::translate("Worksheet", "数学口算练习");
        m_output.object(InfoObject, "<</Title " + hexUtf16(title) + " /Creator (Numerelle) /Producer (Numerelle)"
                                        + " /CreationDate (D:"
                                        + QDateTime::currentDateTimeUtc().toString(u"yyyyMMddHHmmss").toLatin1()
                                        + "Z)>>");
        m_output.object(CatalogObject, "<</Type /Catalog /Pages " + QByteArray::number(PagesObject) + " 0 R>>");
        writeCrossReferences();
        m_output.flush();
    }

private:
    // Pages before this many go to the first drawer alone.
    static constexpr int kPagesOfOneDrawer = 8;

    int newObject() { return m_nextObject++; }

    // The drawers finish pages out of turn: each waits here for those before it.
    void writeInOrder(PageJob &job)
    {
        const int sequence = job.sequence;
        m_waiting.emplace(sequence, std::move(job));
        for (auto next = m_waiting.begin(); next != m_waiting.end() && next->first == m_nextSequence;
             next = m_waiting.begin()) {
            writePage(next->second);
            m_waiting.erase(next);
            ++m_nextSequence;
        }
    }

    // Writing: page by page, the rest at the end.
    void writePage(const PageJob &job)
    {
        for (const auto &[number, body] : job.objects)
            m_output.object(number, body);
        if (job.fonts)
            return;
        m_output.stream(job.contentObject, job.compressed);
        QByteArray page = "<</Type /Page /Parent " + QByteArray::number(PagesObject) + " 0 R /Resources "
                          + QByteArray::number(ResourcesObject) + " 0 R /MediaBox [0 0 ";
        std::string box;
        appendNumber(box, job.mediaBox.width());
        box += ' ';
        appendNumber(box, job.mediaBox.height());
        page += QByteArray::fromStdString(box) + "] /Contents " + QByteArray::number(job.contentObject) + " 0 R>>";
        m_output.object(job.pageObject, page);
    }

    void writeCrossReferences()
    {
        const qint64 start = m_output.position();
        const std::vector<qint64> &offsets = m_output.offsets();
        const int count = int(offsets.size());
        QByteArray table = "xref\n0 " + QByteArray::number(count) + "\n0000000000 65535 f \n";
        char entry[32];
        for (int object = 1; object < count; ++object) {
            // A number handed out and never written is a free entry.
            const qint64 offset = offsets[size_t(object)];
            if (offset < 0) {
                table += "0000000000 65535 f \n";
            } else {
                snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(offset));
                table += entry;
            }
        }
        table += "trailer\n<</Size " + QByteArray::number(count) + " /Root " + QByteArray::number(CatalogObject)
                 + " 0 R /Info " + QByteArray::number(InfoObject) + " 0 R>>\nstartxref\n"
                 + QByteArray::number(start) + "\n%%EOF\n";
        m_output.write(table);
    }

    PdfOutput m_output;
    std::atomic<int> m_nextObject{FirstFreeObject};
    FaceRegistry m_faces;
    std::mutex m_fontWriting;
    Latch m_drawersEnding;
    std::vector<int> m_pageObjects;
    std::map<int, PageJob> m_waiting; // drawn, for the writer to write in turn
    int m_nextSequence = 0;

    // Under a cap on the address space the caller draws and writes itself:
    // a thread would load every face anew, its own mapping of each font
    // file, and fontconfig does not survive an allocation that fails there.
    const bool m_threaded = FontsOnManyThreads();
    // Declared last, the writer before the drawers that feed it: their
    // threads stop before anything they use goes.
    WorkStage<PageJob> m_writing{[this](PageJob &job) { writeInOrder(job); }, {}, m_threaded};
    std::vector<std::unique_ptr<PageDrawer>> m_drawers;
    std::vector<std::unique_ptr<WorkStage<PageJob>>> m_drawing;
};

PdfPageWriter::PdfPageWriter(QIODevice &device) : m_document(std::make_unique<Document>(device)) {}

PdfPageWriter::~PdfPageWriter() = default;

void PdfPageWriter::addPage(const PreparedPage &page)
{
    m_document->addPage(PreparedPage(page));
}

void PdfPageWriter::addPage(PreparedPage &&page)
{
    m_document->addPage(std::move(page));
}

void PdfPageWriter::finish()
{
    m_document->finish();
}

void writePdf(const PreparedReport &report, QIODevice &device)
{
    PdfPageWriter writer(device);
    for (const PreparedPage &page : report.pages)
        writer.addPage(page);
    writer.finish();
}

void writePdfPages(const PageProducer &produce, QIODevice &device)
{
    PdfPageWriter writer(device);
    produce([&writer](PreparedPage &&page) { writer.addPage(std::move(page)); });
    writer.finish();
}

} // namespace numerelle::report
