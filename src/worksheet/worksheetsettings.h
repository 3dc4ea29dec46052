#pragma once

#include <QString>

namespace numerelle::report {

// A whole-number setting's range and its value at start.
struct SettingLimits
{
    int minimum;
    int maximum;
    int initial;
};

// 0 columns would divide the band width by 0, a size of 0 points draws
// nothing: both start at 1.
constexpr SettingLimits kColumnLimits{1, 100, 6};
constexpr SettingLimits kFontSizeLimits{1, 100, 16};
// Clicks of the row-spacing buttons, each kRowSpacingStep units, counted from
// the template's row height. Narrower also stops where the rows would overlap
// (Worksheet::leastRowSpacing), which comes before this minimum at the usual
// sizes.
constexpr SettingLimits kRowSpacingLimits{-6, 100, 0};
constexpr double kRowSpacingStep = 5;

inline QString DefaultFontFamily()
{
    return QStringLiteral("黑体");
}

// The two row-spacing commands of the toolbar.
enum class RowSpacing { Wider, Narrower };

// Which pages of the answer key a refresh prepares.
enum class AnswerPages {
    None,            // the questions only
    AfterQuestions,  // the question pages, then as many answer pages
    Only,            // the answer pages alone
};

// Where a class set's answer pages go when they follow the questions. A
// single sheet's follow its questions either way.
enum class AnswerPlace {
    AfterEachSheet, // sheet 1, key 1, sheet 2, key 2…: duplex puts each key on its sheet's back
    AtEnd,          // every sheet, then every key in the same order: the keys come off as one pile
};

// The toolbar settings a refresh applies. The row height is the worksheet's
// own state, changed click by click (Worksheet::stepRowSpacing).
struct WorksheetSettings
{
    int columns = kColumnLimits.initial;
    QString fontFamily = DefaultFontFamily();
    int fontSize = kFontSizeLimits.initial; // points
    AnswerPages answerPages = AnswerPages::None;
    AnswerPlace answerPlace = AnswerPlace::AtEnd; // read by class sets only
};

} // namespace numerelle::report
