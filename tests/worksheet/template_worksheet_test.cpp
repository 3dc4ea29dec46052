/*
 * Checks the worksheet layout that ReportTemplate loads and the parser and font arithmetic behind
 * it. The layout tests each call loadWorksheet() for themselves, look objects up by name or
 * through role accessors, and compare fields with literal values, so no test relies on another
 * having run. Two kinds of lookup are exercised: FindObject returns the common TemplateObject
 * base, while find<T> also requires the object to be of kind T. The remaining tests set a font
 * size in points and read it back, and feed broken JSON to fromJson.
 */
#include "../common/page_items.h"

#include "core/error.h"
#include "worksheet/reporttemplate.h"

#include <gtest/gtest.h>

using namespace numerelle;
using namespace numerelle::report;

namespace {

// Expected position and size of one named object. The lines among them have height 0, and the
// three bands all have top 0, so top says nothing about the order of the bands on the page.
struct Geometry
{
    const char *name;
    double left, top, width, height;
};

TEST(WorksheetTemplate, ObjectsCarryTheirGeometry)
{
    const ReportTemplate report = ReportTemplate::loadWorksheet();
    // Lefts and tops within a band relate to each other: questionCell ends at 0 + 26.45668559,
    // just above answerLine at 26.45671, so resizing the cell means moving the line too.
    const Geometry expected[] = {
        {"headerBand", 0, 0, 718.1107, 60.47248},
        {"questionBand", 0, 0, 718.1107, 34.01577},
        {"footerBand", 0, 0, 718.1107, 30.23624},
        {"title", 325.03958, 0, 136.06308, 22.67718},
        {"nameBlank", 7.55906, 30.23624, 124.72449, 15.11812},
        {"dateBlank", 136.06308, 30.23624, 124.72449, 15.11812},
        {"timeBlank", 582.04762, 26.45671, 94.48825, 18.89765},
        {"headerRule", 0, 52.91342, 718.1107, 0},
        {"questionCell", 0, 0, 68.03154, 26.45668559},
        {"answerLine", 1.77953, 26.45671, 60.47248, 0},
        {"footerCount", 0, 3.77953, 714.33117, 22.67718},
    };
    for (const Geometry &g : expected) {
        SCOPED_TRACE(g.name);
        const TemplateObject *object = report.FindObject(QString::fromLatin1(g.name));
        // A fatal assertion leaves the whole test, which keeps the dereferences below from running
        // on null; the entries after the failing one are then not checked.
        ASSERT_NE(object, nullptr);
        EXPECT_DOUBLE_EQ(object->left, g.left);
        EXPECT_DOUBLE_EQ(object->top, g.top);
        EXPECT_DOUBLE_EQ(object->width, g.width);
        EXPECT_DOUBLE_EQ(object->height, g.height);
    }
}

TEST(WorksheetTemplate, TextsFontsAndFramesAreTheWorksheetsOwn)
{
    const ReportTemplate report = ReportTemplate::loadWorksheet();
    struct Expected
    {
        const char *name;
        QString text;
        QString family;
        int height;
        HAlign hAlign;
        VAlign vAlign;
    };
    // Texts are compared exactly as loaded: the [daga] and %1 markers are still unreplaced, and
    // the four trailing spaces of footerCount count, so a loader that trimmed strings would fail
    // here.
    const Expected memos[] = {
        {"title", QStringLiteral("数学口算练习"), QStringLiteral("宋体"), 21, HAlign::Left, VAlign::Center},
        {"nameBlank", QStringLiteral("姓名:"), QStringLiteral("宋体"), 13, HAlign::Left, VAlign::Top},
        {"dateBlank", QStringLiteral("日期:"), QStringLiteral("宋体"), 13, HAlign::Left, VAlign::Top},
        {"timeBlank", QStringLiteral("完成记时:"), QStringLiteral("宋体"), 13, HAlign::Left, VAlign::Top},
        {"questionCell", QStringLiteral("[daga]"), QStringLiteral("宋体"), 21, HAlign::Left, VAlign::Top},
        {"footerCount", QStringLiteral("本页题量:%1    "), QStringLiteral("Arial"), 13, HAlign::Right,
         VAlign::Top},
    };
    for (const Expected &e : memos) {
        SCOPED_TRACE(e.name);
        const auto *memo = report.find<TemplateMemo>(QString::fromLatin1(e.name));
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->text, e.text);
        EXPECT_EQ(memo->font.family, e.family);
        EXPECT_EQ(memo->font.height, e.height);
        EXPECT_EQ(memo->font.color, QColor(Qt::black));
        EXPECT_EQ(memo->hAlign, e.hAlign);
        EXPECT_EQ(memo->vAlign, e.vAlign);
        // Wrapping the literal in std::string makes this compare characters; two const char
        // pointers would compare addresses. Only questionCell is expected to have autoWidth and
        // MaxHeight stretching, and only footerCount a frame and a countOf band.
        EXPECT_EQ(memo->autoWidth, e.name == std::string("questionCell"));
        EXPECT_EQ(memo->stretchMode == StretchMode::MaxHeight, e.name == std::string("questionCell"));
        EXPECT_EQ(memo->frame.any(), e.name == std::string("footerCount"));
        EXPECT_EQ(memo->countOf, e.name == std::string("footerCount") ? QStringLiteral("questionBand") : QString());
    }
    // Needs no null check of its own, because the loop has already asserted that footerCount
    // exists as a memo.
    const auto *footer = report.find<TemplateMemo>(QStringLiteral("footerCount"));
    EXPECT_TRUE(footer->frame.top);
    EXPECT_DOUBLE_EQ(footer->frame.width, 2);
    EXPECT_EQ(report.find<TemplateLine>(QStringLiteral("answerLine"))->color, QColor(192, 192, 192));
    EXPECT_EQ(report.find<TemplateLine>(QStringLiteral("headerRule"))->color, QColor(Qt::black));

    const auto *band = report.find<TemplateBand>(QStringLiteral("questionBand"));
    EXPECT_EQ(band->columns, 2);
    EXPECT_DOUBLE_EQ(band->columnWidth, 200);
    EXPECT_EQ(band->font.charset, QStringLiteral("CHINESEBIG5_CHARSET"));
}

TEST(WorksheetTemplate, Pages)
{
    const ReportTemplate report = ReportTemplate::loadWorksheet();
    // Must be fatal, since pages[0] is indexed next.
    ASSERT_EQ(report.pages.size(), 2u);
    EXPECT_EQ(report.pages[0]->name, QStringLiteral("dataPage"));
    EXPECT_TRUE(report.pages[0]->isDataPage);

    // reportPage() has to pass over the data page at index 0 and return the sheet.
    const TemplatePage *page = report.reportPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name, QStringLiteral("sheetPage"));
    EXPECT_EQ(page->paperSize, 9);
    EXPECT_FALSE(page->landscape);
    EXPECT_EQ(page->duplex, DuplexMode::Vertical);
    EXPECT_EQ(page->columns, 0);
    // The width equals the 718.1107 that the geometry test expects of all three bands, so a change
    // to paper or margins has to be matched in the band widths.
    const QRectF area = page->printableArea();
    EXPECT_NEAR(area.left(), 37.7953, 1e-9);
    EXPECT_NEAR(area.top(), 37.7953, 1e-9);
    EXPECT_NEAR(area.width(), 718.1107, 1e-9);
    EXPECT_NEAR(area.height(), 1046.92981, 1e-9);
}

TEST(WorksheetTemplate, FindObjectAnswersNoneForUnknownNamesAndOtherKinds)
{
    ReportTemplate report = ReportTemplate::loadWorksheet();
    EXPECT_EQ(report.FindObject(QStringLiteral("answerBlank")), nullptr);
    // Differs from questionBand only in the case of one letter, so this pins lookup as
    // case-sensitive.
    EXPECT_EQ(report.FindObject(QStringLiteral("questionband")), nullptr);
    EXPECT_EQ(report.FindObject(QString()), nullptr);
    // The name exists, as the next line shows, but belongs to a memo; a typed lookup answers null
    // instead of casting to the wrong kind.
    EXPECT_EQ(report.find<TemplateLine>(QStringLiteral("questionCell")), nullptr);
    EXPECT_NE(report.find<TemplateMemo>(QStringLiteral("questionCell")), nullptr);
}

// Ties each accessor to its role constant, so renaming an object in the template without changing
// the constant fails here. Roles without an accessor in this test are looked up by name alone.
TEST(WorksheetTemplate, RolesFindTheirObjects)
{
    ReportTemplate report = ReportTemplate::loadWorksheet();
    const std::pair<const TemplateObject *, QLatin1String> roles[] = {
        {report.questionBand(), role::kQuestionBand}, {report.questionCell(), role::kQuestionCell},
        {report.answerLine(), role::kAnswerLine},     {report.title(), role::kTitle},
        {report.footerCount(), role::kFooterCount},
    };
    for (const auto &[object, name] : roles) {
        ASSERT_NE(object, nullptr) << name.data();
        EXPECT_EQ(object->name, name);
    }
    for (const QLatin1String name : {role::kHeaderBand, role::kNameBlank, role::kDateBlank, role::kTimeBlank,
                                     role::kHeaderRule, role::kFooterBand})
        EXPECT_NE(report.FindObject(name), nullptr) << name.data();
    EXPECT_EQ(report.footerCount()->countOf, role::kQuestionBand);
}

TEST(WorksheetTemplate, WritesLastAndCopiesAreIndependent)
{
    ReportTemplate report = ReportTemplate::loadWorksheet();
    // find<T> hands back a pointer into the report itself, so the write is seen by later lookups.
    report.find<TemplateBand>(QStringLiteral("questionBand"))->columns = 6;
    report.find<TemplateMemo>(QStringLiteral("questionCell"))->font.setPointSize(16);
    report.find<TemplateLine>(QStringLiteral("answerLine"))->width = 119.5;

    // Copied after the edits, so the copy starts with 6 columns and the 119.5 width. Setting its
    // columns to 3 must leave the source at 6, which requires a copy to own its objects rather
    // than share them.
    ReportTemplate copy = report;
    copy.find<TemplateBand>(QStringLiteral("questionBand"))->columns = 3;

    EXPECT_EQ(report.find<TemplateBand>(QStringLiteral("questionBand"))->columns, 6);
    EXPECT_EQ(copy.find<TemplateBand>(QStringLiteral("questionBand"))->columns, 3);
    EXPECT_EQ(report.find<TemplateMemo>(QStringLiteral("questionCell"))->font.height, 21);
    EXPECT_DOUBLE_EQ(copy.find<TemplateLine>(QStringLiteral("answerLine"))->width, 119.5);
}

// Pixels are points * 96 / 72 rounded to a whole number: 16 pt gives 21.33, stored as 21. Going
// back, 21 * 72 / 96 is 15.75, so pointSize() must round to reach 16; truncating would give 15.
TEST(WorksheetTemplate, PointSizesConvertToWholePixelsAt96Dpi)
{
    const std::pair<int, int> cases[] = {{16, 21}, {10, 13}, {12, 16}, {9, 12}, {0, 0}, {100, 133}};
    for (auto [points, pixels] : cases) {
        TemplateFont font;
        font.setPointSize(points);
        EXPECT_EQ(font.height, pixels) << points << " pt";
        EXPECT_EQ(font.pointSize(), points) << points << " pt";
    }
}

TEST(WorksheetTemplate, MalformedDocumentsAreRejected)
{
    // The faults move inward: text that is no JSON, an array as the root, then a bad page kind, a
    // bad band kind, an object without a name, and a bad hAlign value.
    const char *documents[] = {
        "not json",
        "[1, 2]",
        R"({"pages": [{"name": "P", "kind": "sheet"}]})",
        R"({"pages": [{"name": "P", "kind": "report", "bands": [{"name": "B", "kind": "column"}]}]})",
        R"({"pages": [{"name": "P", "kind": "report", "bands": [{"name": "B", "kind": "masterData",
            "objects": [{"kind": "memo"}]}]}]})",
        R"({"pages": [{"name": "P", "kind": "report", "bands": [{"name": "B", "kind": "masterData",
            "objects": [{"name": "M", "kind": "memo", "hAlign": "middle"}]}]}]})",
    };
    // Only UserError satisfies the check; another exception type fails it just as no exception
    // does.
    for (const char *document : documents)
        EXPECT_THROW(ReportTemplate::fromJson(document), UserError) << document;
}

} // namespace
