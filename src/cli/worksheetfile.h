#pragma once

#include "core/error.h"
#include "worksheet/worksheet.h"

#include <QString>

namespace numerelle {
class QuestionList;
}

namespace numerelle::cli {

struct CommandLineOptions;

// The file could not be written; an existing file of that name is as it was.
class WriteFailure : public UserError
{
public:
    using UserError::UserError;
};

// Raises UserError unless text can be drawn in `family`: an installed family
// or one the worksheet's font set-up stands in for. Needs the application
// object and the font set-up.
void CheckFontFamily(const QString &family);

struct WrittenWorksheet
{
    QString totals;       // the totals line of the window's status bar
    QString layoutNote;   // what the layout changed to fit the questions, and how to avoid it; or empty
};

// Lays the list out as the window's refresh does, with the layout options
// (row spacing applied as that many clicks), and exports every page to the
// output file. Raises UserError when the list is empty or the row spacing
// would lay the rows over each other (nothing is written), and WriteFailure
// when the file cannot be written.
WrittenWorksheet WriteWorksheetFile(const QuestionList &list, const CommandLineOptions &options);

// Applies --row-spacing as that many clicks; raises UserError where the
// rows would overlap.
void StepRowSpacing(report::Worksheet &worksheet, const CommandLineOptions &options);

// The line that tells what the layout changed, naming the options that
// avoid it; empty when it changed nothing.
QString LayoutNoteText(const report::LayoutFit &fit, bool advanced);

} // namespace numerelle::cli
