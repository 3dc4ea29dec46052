#pragma once

#include "cli/worksheetfiles.h"

#include <string>

namespace numerelle {

// Why numerelle-gui could not take over: where it was looked for (empty
// when this program's own place is unknown) and errno.
struct HandOverFailure
{
    std::string path;
    int error = 0;
};

// Replaces this process with numerelle-gui, given the same arguments (argv[0]
// too, so that the program keeps its name). Returns only when that cannot
// be done.
HandOverFailure HandOverToGuiProgram(char **argv);

// The failure in the user's language.
QString HandOverFailureText(const HandOverFailure &failure);

// The worksheet files of the program on QtCore alone: a plain application
// object for translations, and a file is numerelle-gui's work. prepare()
// hands the run over, before anything is made or written; when that fails
// it raises WriteFailure with the reason.
class HandOverWorksheetFiles : public cli::WorksheetFiles
{
public:
    explicit HandOverWorksheetFiles(char **argv) : m_argv(argv) {}
    std::unique_ptr<QCoreApplication> startApplication() override;
    void prepare(const cli::CommandLineOptions &options) override;
    cli::WrittenWorksheet write(const QuestionList &list, const cli::CommandLineOptions &options) override;
    cli::WrittenSet writeSet(const std::vector<cli::SetSheet> &sheets, const cli::CommandLineOptions &options) override;

private:
    char **m_argv;
};

} // namespace numerelle
