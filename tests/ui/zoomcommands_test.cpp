/*
 * Checks the zoom arithmetic as plain functions, with no window. Each command takes the question
 * list and, where it steps, the current zoom, and hands back a new zoom or nothing. The caller
 * keeps the zoom and feeds it into the next call.
 */
#include "../common/qstring_printing.h"
#include "../common/question_lists.h"

#include "ui/zoomcommands.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace numerelle;
using namespace numerelle::report;
using numerelle::testcommon::ListOf;

namespace {

TEST(ZoomCommands, StepsAndFloor)
{
    const QuestionList list = ListOf({QStringLiteral("1+1=")});
    double zoom = 1.0;
    QStringList panes;
    // Fifteen steps of 5 points take 100% down to 25%; the last two show that the floor holds.
    for (int i = 0; i < 17; ++i) {
        zoom = *ZoomOut(list, zoom);
        panes << ZoomPaneText(zoom);
    }
    EXPECT_EQ(panes.join(QLatin1Char(' ')),
              QStringLiteral("95% 90% 85% 80% 75% 70% 65% 60% 55% 50% 45% 40% 35% 30% 25% 25% 25%"));
    EXPECT_DOUBLE_EQ(zoom, 0.25);

    zoom = *ZoomToActualSize(list);
    EXPECT_EQ(zoom, 1.0);
    panes.clear();
    for (int i = 0; i < 3; ++i) {
        zoom = *ZoomIn(list, zoom);
        panes << ZoomPaneText(zoom);
    }
    EXPECT_EQ(panes.join(QLatin1Char(' ')), QStringLiteral("105% 110% 115%"));
    for (int i = 0; i < 100; ++i)
        zoom = *ZoomIn(list, zoom);
    // 1.15 plus 100 steps of 0.05; the tolerance absorbs rounding from the repeated steps.
    EXPECT_NEAR(zoom, 6.15, 1e-9);   // no upper limit
}

TEST(ZoomCommands, EmptyListLeavesTheZoomAlone)
{
    const QuestionList empty;
    EXPECT_FALSE(ZoomToActualSize(empty));
    EXPECT_FALSE(ZoomIn(empty, 1.0));
    EXPECT_FALSE(ZoomOut(empty, 1.0));
}

TEST(ZoomCommands, PaneTextIsTheZoomInWholePercents)
{
    // Rounded to the nearest percent, not cut: 0.44736 gives 45%, 0.4449 gives 44%.
    const std::pair<double, const char *> cases[] = {{1.0, "100%"},    {1.05, "105%"},   {0.95, "95%"},
                                                     {0.25, "25%"},    {0.333, "33%"},   {12.5, "1250%"},
                                                     {0.44736, "45%"}, {0.4449, "44%"},  {0.49736, "50%"}};
    for (auto [zoom, text] : cases)
        EXPECT_EQ(ZoomPaneText(zoom), QString::fromLatin1(text)) << zoom;
    EXPECT_DOUBLE_EQ(ClampZoom(0.1), 0.25);
    EXPECT_DOUBLE_EQ(ClampZoom(-4), 0.25);
    EXPECT_DOUBLE_EQ(ClampZoom(0.26), 0.26);
}

} // namespace
