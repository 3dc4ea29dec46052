#pragma once

namespace numerelle::cli {

class WorksheetFiles;

// The program's command line; returns the process's exit status:
// 0 on success, 1 when the output cannot be written, 2 on bad usage or input.
// `files` starts the application object and writes -o's file.
int RunCommandLine(int argc, char **argv, WorksheetFiles &files);

} // namespace numerelle::cli
