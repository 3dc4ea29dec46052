#pragma once

#include "worksheetfiles.h"

#include "worksheet/worksheet.h"

#include <QString>

namespace numerelle::cli {

// Raises UserError unless text can be drawn in `family`: an installed family
// or one the worksheet's font set-up stands in for. Needs the application
// object and the font set-up.
void CheckFontFamily(const QString &family);

// Lays the list out as the window's refresh does, with the layout options
// (row spacing applied as that many clicks), and exports every page to the
// output file. Raises UserError when the list is empty or the row spacing
// would lay the rows over each other (nothing is written), and WriteFailure
// when the file cannot be written.
WrittenWorksheet WriteWorksheetFile(const QuestionList &list, const CommandLineOptions &options);

// Applies --row-spacing as that many clicks; raises UserError where the
// rows would overlap.
void StepRowSpacing(report::Worksheet &worksheet, const CommandLineOptions &options);

// The sheets of a class set in their file or files (WorksheetFiles::writeSet).
WrittenSet WriteClassSet(const std::vector<SetSheet> &sheets, const CommandLineOptions &options);

// The worksheet files of a program linked with the GUI libraries: an
// offscreen application object, the worksheet's fonts, and the writers.
class PaintedWorksheetFiles : public WorksheetFiles
{
public:
    std::unique_ptr<QCoreApplication> startApplication() override;
    void prepare(const CommandLineOptions &options) override;
    WrittenWorksheet write(const QuestionList &list, const CommandLineOptions &options) override;
    WrittenSet writeSet(const std::vector<SetSheet> &sheets, const CommandLineOptions &options) override;
};

// The line that tells what the layout changed, naming the options that
// avoid it; empty when it changed nothing.
QString LayoutNoteText(const report::LayoutFit &fit, bool advanced);

} // namespace numerelle::cli
