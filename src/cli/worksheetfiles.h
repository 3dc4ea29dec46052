#pragma once

#include "core/error.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QCoreApplication;

namespace numerelle {
class QuestionList;
}

namespace numerelle::cli {

struct CommandLineOptions;
struct SetSheet;

// The file could not be written; an existing file of that name is as it was.
class WriteFailure : public UserError
{
public:
    using UserError::UserError;
};

struct WrittenWorksheet
{
    QString totals;       // the totals line of the window's status bar
    QString layoutNote;   // what the layout changed to fit the questions, and how to avoid it; or empty
};

struct WrittenSet : WrittenWorksheet
{
    QStringList shortenedNames; // "name → printed"
    int files = 1;
};

// What a command line needs beyond listing questions: the application object
// and, for -o, the fonts and the writers of worksheet files. Listing needs
// QtCore alone; the rest loads the GUI libraries, so the program that lists
// leaves it to another one (HandOverWorksheetFiles).
class WorksheetFiles
{
public:
    virtual ~WorksheetFiles() = default;
    // The application object that translations need and, where files are
    // written, the fonts and painting; nothing when one exists already.
    virtual std::unique_ptr<QCoreApplication> startApplication() = 0;
    // Before the questions are made for a file: raises UserError when the
    // options' font cannot draw text.
    virtual void prepare(const CommandLineOptions &options) = 0;
    virtual WrittenWorksheet write(const QuestionList &list, const CommandLineOptions &options) = 0;
    // Lays every sheet out as a single sheet, stamps it with its name and
    // code, and writes them to the output: one file, or one file per sheet
    // when the output's name holds {name} or {n}, all or none. Raises
    // UserError for bad options (two sheets of one file name), WriteFailure
    // when writing fails.
    virtual WrittenSet writeSet(const std::vector<SetSheet> &sheets, const CommandLineOptions &options) = 0;
};

} // namespace numerelle::cli
