#pragma once

#include "worksheet/preparedpages.h"

#include <QByteArray>
#include <QColor>
#include <QLatin1String>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

namespace numerelle::report {

// The worksheet's objects, named by the part each plays. Items laid out
// from an object carry its name.
namespace role {
inline constexpr QLatin1String kHeaderBand("headerBand");
inline constexpr QLatin1String kTitle("title");
inline constexpr QLatin1String kNameBlank("nameBlank");
inline constexpr QLatin1String kDateBlank("dateBlank");
inline constexpr QLatin1String kTimeBlank("timeBlank");
inline constexpr QLatin1String kHeaderRule("headerRule");
inline constexpr QLatin1String kQuestionBand("questionBand");
inline constexpr QLatin1String kQuestionCell("questionCell");
inline constexpr QLatin1String kAnswerLine("answerLine");
inline constexpr QLatin1String kFooterBand("footerBand");
inline constexpr QLatin1String kFooterCount("footerCount"); // its top frame is the footer's rule
// Not the template's: a class set's sheet code, added to the laid-out footer.
inline constexpr QLatin1String kSheetCode("sheetCode");
} // namespace role

// The worksheet template as an object model: pages, bands
// and the objects on them. Positions are report units (1/96 inch) relative
// to the band's top-left corner; paper and margins are millimetres.

enum class ObjectKind { Page, Band, Memo, Line };

// How a text object's height follows its band when it is drawn.
enum class StretchMode { None, MaxHeight };

enum class DuplexMode { None, Vertical, Horizontal };

struct TemplateFont
{
    QString family;
    int height = 13;          // pixels at 96 dpi
    QColor color = Qt::black;
    bool bold = false;
    bool italic = false;
    QString charset = QStringLiteral("DEFAULT_CHARSET");

    // Sizes in points convert to pixels at 96 dpi the way desktop fonts do:
    // rounded to the nearest pixel, so 16 pt is 21 px and 10 pt is 13 px.
    int pointSize() const;
    void setPointSize(int points);
    FontSpec fontSpec() const;
};

// Rules drawn along the edges of a text object.
struct FrameSpec
{
    bool top = false, left = false, bottom = false, right = false;
    QColor color = Qt::black;
    double width = 1;
    bool any() const { return top || left || bottom || right; }
};

class TemplateObject
{
public:
    virtual ~TemplateObject() = default;
    ObjectKind kind() const { return m_kind; }
    virtual std::unique_ptr<TemplateObject> clone() const = 0;

    QString name;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

protected:
    explicit TemplateObject(ObjectKind kind) : m_kind(kind) {}
    TemplateObject(const TemplateObject &) = default;
    TemplateObject &operator=(const TemplateObject &) = default;

private:
    ObjectKind m_kind;
};

// A text object. Parts of `text` in square brackets are expressions.
class TemplateMemo : public TemplateObject
{
public:
    TemplateMemo() : TemplateObject(ObjectKind::Memo) {}
    std::unique_ptr<TemplateObject> clone() const override;

    QString text;
    TemplateFont font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool autoWidth = false;       // width becomes the text's width when drawn
    StretchMode stretchMode = StretchMode::None;
    bool clip = true;
    // A band whose cells on the page stand for "%1" in the text; the rest of
    // such a text is drawn as it reads, so that a translation of it can never
    // turn into an expression.
    QString countOf;
    FrameSpec frame;
    double gapX = 2;              // inner margins of the text
    double gapY = 1;
};

// A horizontal line from (left, top) to (left + width, top).
class TemplateLine : public TemplateObject
{
public:
    TemplateLine() : TemplateObject(ObjectKind::Line) {}
    std::unique_ptr<TemplateObject> clone() const override;

    QColor color = Qt::black;
    double lineWidth = 1;
};

class TemplateBand : public TemplateObject
{
public:
    TemplateBand() : TemplateObject(ObjectKind::Band) {}
    TemplateBand(const TemplateBand &other);
    TemplateBand &operator=(const TemplateBand &other);
    TemplateBand(TemplateBand &&) = default;
    TemplateBand &operator=(TemplateBand &&) = default;
    std::unique_ptr<TemplateObject> clone() const override;

    BandKind bandKind = BandKind::MasterData;
    int columns = 0;              // 0 or 1: one column
    double columnWidth = 0;
    double columnGap = 0;
    int rowCount = 0;             // 0: the rows come from the data set
    TemplateFont font;            // the band's own font; objects do not inherit it
    std::vector<std::unique_ptr<TemplateObject>> objects;
};

class TemplatePage : public TemplateObject
{
public:
    TemplatePage() : TemplateObject(ObjectKind::Page) {}
    TemplatePage(const TemplatePage &other);
    TemplatePage &operator=(const TemplatePage &other);
    TemplatePage(TemplatePage &&) = default;
    TemplatePage &operator=(TemplatePage &&) = default;
    std::unique_ptr<TemplateObject> clone() const override;

    bool isDataPage = false;      // the data page holds no bands and is never printed
    double paperWidthMm = 210;
    double paperHeightMm = 297;
    int paperSize = 9;            // paper code of A4
    bool landscape = false;
    double leftMarginMm = 10, topMarginMm = 10, rightMarginMm = 10, bottomMarginMm = 10;
    int columns = 0;              // page columns (0: none)
    double columnWidthMm = 0;
    DuplexMode duplex = DuplexMode::None;
    std::vector<std::unique_ptr<TemplateBand>> bands;

    QSizeF paperSizeUnits() const;
    QRectF printableArea() const; // report units from the paper's top-left
    const TemplateBand *firstBand(BandKind kind) const;
};

class ReportTemplate
{
public:
    ReportTemplate() = default;
    ReportTemplate(const ReportTemplate &other);
    ReportTemplate &operator=(const ReportTemplate &other);
    ReportTemplate(ReportTemplate &&) noexcept = default;
    ReportTemplate &operator=(ReportTemplate &&) noexcept = default;

    // Parses a template; throws UserError when the document is malformed.
    static ReportTemplate fromJson(const QByteArray &json);
    // The built-in worksheet template.
    static ReportTemplate loadWorksheet();

    // The object of that name (page, band, text or line), or nullptr.
    TemplateObject *FindObject(const QString &name);
    const TemplateObject *FindObject(const QString &name) const;

    // FindObject narrowed to one kind: nullptr when absent or of another kind.
    template <class T> T *find(const QString &name) { return dynamic_cast<T *>(FindObject(name)); }
    template <class T> const T *find(const QString &name) const
    {
        return dynamic_cast<const T *>(FindObject(name));
    }

    // The worksheet's objects by role; nullptr where the template has none.
    TemplateBand *questionBand() { return find<TemplateBand>(role::kQuestionBand); }
    const TemplateBand *questionBand() const { return find<TemplateBand>(role::kQuestionBand); }
    TemplateMemo *questionCell() { return find<TemplateMemo>(role::kQuestionCell); }
    const TemplateMemo *questionCell() const { return find<TemplateMemo>(role::kQuestionCell); }
    TemplateLine *answerLine() { return find<TemplateLine>(role::kAnswerLine); }
    const TemplateLine *answerLine() const { return find<TemplateLine>(role::kAnswerLine); }
    TemplateMemo *title() { return find<TemplateMemo>(role::kTitle); }
    const TemplateMemo *title() const { return find<TemplateMemo>(role::kTitle); }
    TemplateMemo *footerCount() { return find<TemplateMemo>(role::kFooterCount); }
    const TemplateMemo *footerCount() const { return find<TemplateMemo>(role::kFooterCount); }

    // The first page that is printed (not the data page), or nullptr.
    const TemplatePage *reportPage() const;

    std::vector<std::unique_ptr<TemplatePage>> pages;
};

} // namespace numerelle::report
