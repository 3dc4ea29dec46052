#pragma once

// Where the original forms put the windows' controls, in pixels: the one copy
// of that geometry the tests compare the windows with. A coordinate of -1 or a
// size of 0 is one the forms leave open.
#include <QSize>

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace numerelle::uitest::form {

struct Place
{
    const char *name; // object name
    int x;
    int y;
    int width;
    int height;
    // A caption may need more room in our fonts than the form gave it; the
    // form's width is then the least.
    bool mayGrow = false;
};

// The main window: its client area, the bars above and below the preview.
inline constexpr QSize kMainWindowSize(863, 584);
inline constexpr int kToolbarHeight = 33;
inline constexpr int kStatusBarHeight = 19;
inline constexpr int kTotalsLabelX = 13;
inline constexpr int kZoomPaneWidth = 100;

// The toolbar, left to right; x from the panel's left edge at the window's
// first size. Only the print button keeps to the right edge.
inline constexpr Place kToolbar[] = {
    {"newQuestionsButton", 13, -1, 93, 27},
    {"fontFrame", 118, -1, 202, 0},
    {"fontLabel", 122, -1, 0, 0, true},
    {"fontCombo", 150, -1, 116, 0},
    {"fontSizeSpin", 267, -1, 47, 0},
    {"columnsLabel", 324, -1, 0, 0, true},
    {"columnsSpin", 339, -1, 47, 0},
    {"rowSpacingFrame", 392, -1, 41, 0},
    {"rowSpacingLabel", 394, -1, 0, 0, true},
    {"widerRowsButton", 420, -1, 25, 25},
    {"narrowerRowsButton", 451, -1, 25, 25},
    {"zoomFrame", 482, -1, 124, 0},
    {"zoomInButton", 487, -1, 25, 25},
    {"actualSizeButton", 516, -1, 25, 25},
    {"zoomOutButton", 546, -1, 25, 25},
    {"exportButton", 576, -1, 25, 29},
    {"printButton", 779, -1, 75, 25},
};

inline const Place &ToolbarPlace(std::string_view name)
{
    for (const Place &place : kToolbar)
        if (name == place.name)
            return place;
    throw std::out_of_range("no toolbar control in the form named " + std::string(name));
}

// The question-type dialog's client area.
inline constexpr QSize kDialogSize(715, 422);

// The simple page, from the page's top-left corner.
inline constexpr Place kSimplePage[] = {
    {"simpleOptionsFrame", 24, 8, 667, 79},
    {"simpleOptionsLabel", 32, 16, 0, 0, true},
    {"simpleAvoidDuplicatesCheck", 71, 32, 290, 0, true},
    {"simpleShuffleCheck", 392, 32, 175, 0, true},
    {"simpleExcludeZeroCheck", 72, 55, 194, 0, true},
    {"simpleGenerateButton", 223, 343, 249, 45},
};

// The advanced page's group box, from the page's corner, and its controls,
// from the group box's corner.
inline constexpr Place kAdvancedGroup = {"advancedGroup", 12, 19, 686, 121};
inline constexpr Place kAdvancedGroupControls[] = {
    {"atLeastZeroCheck", 36, 23, 154, 0, true},
    {"atLeastOneCheck", 214, 23, 121, 0, true},
    {"integerOnlyCheck", 332, 24, 121, 0, true},
    {"advancedExcludeZeroCheck", 36, 46, 97, 0, true},
    {"advancedShuffleCheck", 214, 49, 175, 0, true},
    {"advancedAvoidDuplicatesCheck", 383, 47, 290, 0, true},
    {"operatorsLabel", 13, 88, 0, 0, true},
    {"operatorsSpin", 131, 85, 47, 0},
    {"pairsLabel", 213, 88, 0, 0, true},
    {"pairsSpin", 323, 85, 47, 0},
    {"largestNumberLabel", 393, 88, 0, 0, true},
    {"largestNumberEdit", 464, 84, 49, 0},
    {"questionCountLabel", 541, 88, 0, 0, true},
    {"questionCountEdit", 573, 82, 68, 0},
    {"questionCountUnitLabel", 647, 88, 0, 0, true},
};
inline constexpr Place kAdvancedGenerateButton = {"advancedGenerateButton", 231, 335, 249, 45};

// The simple page's rows of exercise types: per column the x of the caption,
// the count box and the bank label; per type its column and its box's top.
struct CountColumn
{
    int captionX;
    int boxX;
    int bankX;
};
inline constexpr CountColumn kCountColumns[] = {{45, 256, 295}, {365, 597, 636}};
inline constexpr QSize kCountBoxSize(33, 21);
inline constexpr int kRowLabelDrop = 3; // the labels of a row sit lower than its box

struct CountBoxPlace
{
    int column;
    int top;
};
// Indexed by exercise type - 1.
inline constexpr std::array<CountBoxPlace, 16> kCountBoxes = {{
    {0, 93}, {0, 118}, {0, 143}, {0, 168}, {0, 193},  // types 1 to 5
    {1, 93}, {1, 118}, {1, 143}, {1, 168}, {1, 195},  // types 6 to 10
    {0, 220}, {1, 222}, {0, 249}, {1, 249}, {0, 276}, {1, 276}, // types 11 to 16
}};

} // namespace numerelle::uitest::form
