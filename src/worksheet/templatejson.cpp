/*
 * Reads a report template from JSON, top down: fromJson checks the document, parsePage reads a
 * page, parseBand its bands and parseObject the memos and lines in them. Missing keys mostly fall
 * back to defaults, while a missing name or an unknown kind, colour, alignment, stretch or duplex
 * mode ends in malformed. That throws UserError through all levels, so a caller gets a complete
 * template or none. loadWorksheet feeds the same path from the built-in resource. Memo texts are
 * translated during reading, so a template keeps the language that was active then.
 */
#include "core/error.h"
#include "worksheet/reporttemplate.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The resource lives in a static library, so it has to be registered by hand.
static void registerWorksheetResource()
{
    static const bool registered = [] {
        // The macro declares a function of the global namespace, which is why this helper stands
        // outside numerelle::report. The static initialiser around it runs once, even with several
        // threads calling.
        Q_INIT_RESOURCE(worksheet);
        return true;
    }();
    (void)registered;
}

namespace numerelle::report {

namespace {

// The built-in template's own texts, named here for the catalogue: they are
// translated as the template is read.
[[maybe_unused]] const char *const kWorksheetTexts[] = {
    QT_TRANSLATE_NOOP("Worksheet", "数学口算练习"),
    QT_TRANSLATE_NOOP("Worksheet", "姓名:"),
    QT_TRANSLATE_NOOP("Worksheet", "日期:"),
    QT_TRANSLATE_NOOP("Worksheet", "完成记时:"),
    QT_TRANSLATE_NOOP("Worksheet", "本页题量:%1    "),
};

// Because it is declared not to return, the parse functions can end in this call without a return
// value after it.
[[noreturn]] void malformed(const QString &what)
{
    throw UserError(QStringLiteral("Invalid report template: %1").arg(what));
}

QColor parseColor(const QJsonValue &value, const QColor &fallback)
{
    // Just a missing key takes the fallback. A value that is not a string reads as an empty name
    // and is rejected below as an unknown colour.
    if (value.isUndefined())
        return fallback;
    const QString name = value.toString();
    if (name == QLatin1String("silver"))
        return QColor(192, 192, 192);
    const QColor color = QColor::fromString(name);
    if (!color.isValid())
        malformed(QStringLiteral("unknown colour \"%1\"").arg(name));
    return color;
}

TemplateFont parseFont(const QJsonObject &json)
{
    TemplateFont font;
    // The family has no fallback: without "name" it becomes empty, whereas height, colour and
    // charset keep the values of a fresh TemplateFont.
    font.family = json.value(QLatin1String("name")).toString();
    font.height = json.value(QLatin1String("height")).toInt(font.height);
    font.color = parseColor(json.value(QLatin1String("color")), font.color);
    font.bold = json.value(QLatin1String("bold")).toBool(false);
    font.italic = json.value(QLatin1String("italic")).toBool(false);
    font.charset = json.value(QLatin1String("charset")).toString(font.charset);
    return font;
}

void parseGeometry(const QJsonObject &json, TemplateObject &object)
{
    // Pages, bands and objects all pass through here, so each of them needs a name; the position
    // and size default to 0.
    object.name = json.value(QLatin1String("name")).toString();
    if (object.name.isEmpty())
        malformed(QStringLiteral("an object without a name"));
    object.left = json.value(QLatin1String("left")).toDouble(0);
    object.top = json.value(QLatin1String("top")).toDouble(0);
    object.width = json.value(QLatin1String("width")).toDouble(0);
    object.height = json.value(QLatin1String("height")).toDouble(0);
}

HAlign parseHAlign(const QString &text)
{
    // A missing key arrives as empty text and means left; any other unlisted word is an error
    // rather than a silent default.
    if (text.isEmpty() || text == QLatin1String("left"))
        return HAlign::Left;
    if (text == QLatin1String("center"))
        return HAlign::Center;
    if (text == QLatin1String("right"))
        return HAlign::Right;
    malformed(QStringLiteral("unknown alignment \"%1\"").arg(text));
}

VAlign parseVAlign(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("top"))
        return VAlign::Top;
    if (text == QLatin1String("center"))
        return VAlign::Center;
    if (text == QLatin1String("bottom"))
        return VAlign::Bottom;
    malformed(QStringLiteral("unknown alignment \"%1\"").arg(text));
}

std::unique_ptr<TemplateObject> parseObject(const QJsonObject &json)
{
    const QString kind = json.value(QLatin1String("kind")).toString();
    if (kind == QLatin1String("memo")) {
        auto memo = std::make_unique<TemplateMemo>();
        parseGeometry(json, *memo);
        // The JSON text is itself the key for the translation, and a text without an entry in the
        // catalogue comes back unchanged. The temporary UTF-8 buffer lives until the whole
        // statement ends, so the pointer stays valid during the call.
        memo->text = QCoreApplication::translate("Worksheet", json.value(QLatin1String("text")).toString().toUtf8().constData());
        memo->font = parseFont(json.value(QLatin1String("font")).toObject());
        memo->hAlign = parseHAlign(json.value(QLatin1String("hAlign")).toString());
        memo->vAlign = parseVAlign(json.value(QLatin1String("vAlign")).toString());
        memo->autoWidth = json.value(QLatin1String("autoWidth")).toBool(false);
        const QString stretch = json.value(QLatin1String("stretchMode")).toString();
        // When the key is missing or "none", the memo keeps the mode it was constructed with.
        if (stretch == QLatin1String("maxHeight"))
            memo->stretchMode = StretchMode::MaxHeight;
        else if (!stretch.isEmpty() && stretch != QLatin1String("none"))
            malformed(QStringLiteral("unknown stretch mode \"%1\"").arg(stretch));
        // Clipping is on unless the template turns it off, the reverse of the other switches read
        // here.
        memo->clip = json.value(QLatin1String("clip")).toBool(true);
        memo->countOf = json.value(QLatin1String("countOf")).toString();
        memo->gapX = json.value(QLatin1String("gapX")).toDouble(memo->gapX);
        memo->gapY = json.value(QLatin1String("gapY")).toDouble(memo->gapY);
        // Without a "frame" this is an empty object, so the four sides are off and the colour and
        // width keep their defaults.
        const QJsonObject frame = json.value(QLatin1String("frame")).toObject();
        memo->frame.top = frame.value(QLatin1String("top")).toBool(false);
        memo->frame.left = frame.value(QLatin1String("left")).toBool(false);
        memo->frame.bottom = frame.value(QLatin1String("bottom")).toBool(false);
        memo->frame.right = frame.value(QLatin1String("right")).toBool(false);
        memo->frame.color = parseColor(frame.value(QLatin1String("color")), memo->frame.color);
        memo->frame.width = frame.value(QLatin1String("width")).toDouble(memo->frame.width);
        return memo;
    }
    if (kind == QLatin1String("line")) {
        auto line = std::make_unique<TemplateLine>();
        parseGeometry(json, *line);
        line->color = parseColor(json.value(QLatin1String("color")), line->color);
        line->lineWidth = json.value(QLatin1String("lineWidth")).toDouble(line->lineWidth);
        return line;
    }
    malformed(QStringLiteral("unknown object kind \"%1\"").arg(kind));
}

std::unique_ptr<TemplateBand> parseBand(const QJsonObject &json)
{
    auto band = std::make_unique<TemplateBand>();
    parseGeometry(json, *band);
    const QString kind = json.value(QLatin1String("kind")).toString();
    if (kind == QLatin1String("pageHeader"))
        band->bandKind = BandKind::PageHeader;
    else if (kind == QLatin1String("masterData"))
        band->bandKind = BandKind::MasterData;
    else if (kind == QLatin1String("pageFooter"))
        band->bandKind = BandKind::PageFooter;
    else
        malformed(QStringLiteral("unknown band kind \"%1\"").arg(kind));
    band->columns = json.value(QLatin1String("columns")).toInt(0);
    band->columnWidth = json.value(QLatin1String("columnWidth")).toDouble(0);
    band->columnGap = json.value(QLatin1String("columnGap")).toDouble(0);
    band->rowCount = json.value(QLatin1String("rowCount")).toInt(0);
    // Parsing a missing font would still overwrite the family with an empty string, so the band's
    // own font is left alone unless the key is there.
    if (json.contains(QLatin1String("font")))
        band->font = parseFont(json.value(QLatin1String("font")).toObject());
    // Objects keep their order from the JSON, and a missing array gives a band without objects. An
    // entry that is not an object turns into an empty one and fails for its unknown kind.
    for (const QJsonValue &object : json.value(QLatin1String("objects")).toArray())
        band->objects.push_back(parseObject(object.toObject()));
    return band;
}

std::unique_ptr<TemplatePage> parsePage(const QJsonObject &json)
{
    auto page = std::make_unique<TemplatePage>();
    parseGeometry(json, *page);
    const QString kind = json.value(QLatin1String("kind")).toString();
    // A data page needs no more than its name: paper, margins and bands are not read for it, even
    // if the JSON has them.
    if (kind == QLatin1String("data")) {
        page->isDataPage = true;
        return page;
    }
    if (kind != QLatin1String("report"))
        malformed(QStringLiteral("unknown page kind \"%1\"").arg(kind));
    page->paperWidthMm = json.value(QLatin1String("paperWidth")).toDouble(page->paperWidthMm);
    page->paperHeightMm = json.value(QLatin1String("paperHeight")).toDouble(page->paperHeightMm);
    page->paperSize = json.value(QLatin1String("paperSize")).toInt(page->paperSize);
    // Any other word, or none, means upright paper; unlike the duplex mode below, an unknown
    // orientation is not rejected.
    page->landscape = json.value(QLatin1String("orientation")).toString() == QLatin1String("landscape");
    page->leftMarginMm = json.value(QLatin1String("leftMargin")).toDouble(page->leftMarginMm);
    page->rightMarginMm = json.value(QLatin1String("rightMargin")).toDouble(page->rightMarginMm);
    page->topMarginMm = json.value(QLatin1String("topMargin")).toDouble(page->topMarginMm);
    page->bottomMarginMm = json.value(QLatin1String("bottomMargin")).toDouble(page->bottomMarginMm);
    page->columns = json.value(QLatin1String("columns")).toInt(0);
    page->columnWidthMm = json.value(QLatin1String("columnWidth")).toDouble(0);
    const QString duplex = json.value(QLatin1String("duplex")).toString();
    if (duplex == QLatin1String("vertical"))
        page->duplex = DuplexMode::Vertical;
    else if (duplex == QLatin1String("horizontal"))
        page->duplex = DuplexMode::Horizontal;
    else if (!duplex.isEmpty() && duplex != QLatin1String("none"))
        malformed(QStringLiteral("unknown duplex mode \"%1\"").arg(duplex));
    // The page's size comes from its paper, so it is asked for after the paper fields are set, and
    // it replaces a width or height that parseGeometry read.
    const QSizeF paper = page->paperSizeUnits();
    page->width = paper.width();
    page->height = paper.height();
    for (const QJsonValue &band : json.value(QLatin1String("bands")).toArray())
        page->bands.push_back(parseBand(band.toObject()));
    return page;
}

} // namespace

ReportTemplate ReportTemplate::fromJson(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Syntax errors carry the parser's own message; a document that is well formed but has an
    // array at its top is turned away by the next check.
    if (error.error != QJsonParseError::NoError)
        malformed(error.errorString());
    if (!document.isObject())
        malformed(QStringLiteral("the document is not an object"));
    const QJsonObject root = document.object();

    ReportTemplate report;
    // A root without "pages" is accepted and gives a template with no pages.
    for (const QJsonValue &page : root.value(QLatin1String("pages")).toArray())
        report.pages.push_back(parsePage(page.toObject()));
    return report;
}

ReportTemplate ReportTemplate::loadWorksheet()
{
    // Registration has to come first: until then the path below does not exist and opening it
    // would fail.
    registerWorksheetResource();
    QFile file(QStringLiteral(":/worksheet/worksheet.json"));
    if (!file.open(QIODevice::ReadOnly))
        malformed(QStringLiteral("the built-in worksheet is missing"));
    return fromJson(file.readAll());
}

} // namespace numerelle::report
