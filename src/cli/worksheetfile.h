#pragma once

#include "core/error.h"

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

// Lays the list out as the window's refresh does, with the layout options
// (row spacing applied as that many clicks), and exports every page to the
// output file. Returns the totals line of the window's status bar. Raises
// UserError when the list is empty (nothing is written) and WriteFailure
// when the file cannot be written.
QString WriteWorksheetFile(const QuestionList &list, const CommandLineOptions &options);

} // namespace numerelle::cli
