/*
 * Implements the copying, searching and measuring of the template tree, in which a report owns
 * pages, pages own bands and bands own objects. Copying is deep: each copy constructor clones its
 * children through the virtual clone(), which runs the copy constructor one level down. Searches
 * return pointers into the tree, valid only while the template keeps that object.
 */
#include "worksheet/reporttemplate.h"

#include <cmath>

namespace numerelle::report {

namespace {

// Rounds a * b / c to the nearest integer, halves away from zero.
int mulDiv(int a, int b, int c)
{
    // The product is formed in double, so it cannot overflow int. 14 px gives 10.5 and so 11 pt,
    // which converts back to 15 px: pixel heights need not survive a round trip through points.
    return int(std::lround(double(a) * b / c));
}

template <class T>
std::vector<std::unique_ptr<T>> cloneAll(const std::vector<std::unique_ptr<T>> &items)
{
    std::vector<std::unique_ptr<T>> copies;
    copies.reserve(items.size());
    for (const auto &item : items) {
        std::unique_ptr<TemplateObject> copy = item->clone();
        // clone() returns the base type, and the cast down is unchecked: it holds because an
        // item's clone has the item's own class. Items must not be null. The reserved capacity
        // means that no allocation can fail between release() and the new owner taking over.
        copies.emplace_back(static_cast<T *>(copy.release()));
    }
    return copies;
}

} // namespace

int TemplateFont::pointSize() const
{
    return mulDiv(height, 72, 96);
}

void TemplateFont::setPointSize(int points)
{
    height = mulDiv(points, 96, 72);
}

FontSpec TemplateFont::fontSpec() const
{
    FontSpec result;
    result.family = family;
    result.pixelSize = height;
    result.bold = bold;
    result.italic = italic;
    return result;
}

std::unique_ptr<TemplateObject> TemplateMemo::clone() const
{
    return std::make_unique<TemplateMemo>(*this);
}

std::unique_ptr<TemplateObject> TemplateLine::clone() const
{
    return std::make_unique<TemplateLine>(*this);
}

// Written out because a vector of unique_ptr cannot be copied. A field added to the class must be
// added here too, or copies silently get its default.
TemplateBand::TemplateBand(const TemplateBand &other)
    : TemplateObject(other), bandKind(other.bandKind), columns(other.columns),
      columnWidth(other.columnWidth), columnGap(other.columnGap), rowCount(other.rowCount),
      font(other.font), objects(cloneAll(other.objects))
{
}

TemplateBand &TemplateBand::operator=(const TemplateBand &other)
{
    if (this != &other) {
        // The copy is completed before anything here changes, so an exception while cloning leaves
        // this band as it was. The move then frees the old objects, and pointers to them end.
        TemplateBand copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::unique_ptr<TemplateObject> TemplateBand::clone() const
{
    return std::make_unique<TemplateBand>(*this);
}

TemplatePage::TemplatePage(const TemplatePage &other)
    : TemplateObject(other), isDataPage(other.isDataPage), paperWidthMm(other.paperWidthMm),
      paperHeightMm(other.paperHeightMm), paperSize(other.paperSize), landscape(other.landscape),
      leftMarginMm(other.leftMarginMm), topMarginMm(other.topMarginMm),
      rightMarginMm(other.rightMarginMm), bottomMarginMm(other.bottomMarginMm),
      columns(other.columns), columnWidthMm(other.columnWidthMm), duplex(other.duplex),
      bands(cloneAll(other.bands))
{
}

TemplatePage &TemplatePage::operator=(const TemplatePage &other)
{
    if (this != &other) {
        TemplatePage copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::unique_ptr<TemplateObject> TemplatePage::clone() const
{
    return std::make_unique<TemplatePage>(*this);
}

QSizeF TemplatePage::paperSizeUnits() const
{
    return QSizeF(paperWidthMm * kUnitsPerMm, paperHeightMm * kUnitsPerMm);
}

QRectF TemplatePage::printableArea() const
{
    // With A4 and 10 mm margins the width is 210 - 10 - 10 = 190 mm, about 718.1 units. Margins
    // larger than the paper give a negative size.
    return QRectF(leftMarginMm * kUnitsPerMm, topMarginMm * kUnitsPerMm,
                  (paperWidthMm - leftMarginMm - rightMarginMm) * kUnitsPerMm,
                  (paperHeightMm - topMarginMm - bottomMarginMm) * kUnitsPerMm);
}

const TemplateBand *TemplatePage::firstBand(BandKind kind) const
{
    for (const auto &band : bands)
        if (band->bandKind == kind)
            return band.get();
    return nullptr;
}

ReportTemplate::ReportTemplate(const ReportTemplate &other)
    : pages(cloneAll(other.pages))
{
}

ReportTemplate &ReportTemplate::operator=(const ReportTemplate &other)
{
    if (this != &other) {
        ReportTemplate copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TemplateObject *ReportTemplate::FindObject(const QString &name)
{
    // as_const selects the const overload, without which this would call itself forever. Casting
    // const away is sound because this object is not const here.
    return const_cast<TemplateObject *>(std::as_const(*this).FindObject(name));
}

const TemplateObject *ReportTemplate::FindObject(const QString &name) const
{
    // Depth first, in stored order: a page is tested before its bands and a band before its
    // objects, so the first match wins where names repeat.
    for (const auto &page : pages) {
        if (page->name == name)
            return page.get();
        for (const auto &band : page->bands) {
            if (band->name == name)
                return band.get();
            for (const auto &object : band->objects)
                if (object->name == name)
                    return object.get();
        }
    }
    return nullptr;
}

const TemplatePage *ReportTemplate::reportPage() const
{
    for (const auto &page : pages)
        if (!page->isDataPage)
            return page.get();
    return nullptr;
}

} // namespace numerelle::report
