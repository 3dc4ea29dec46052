#pragma once

namespace numerelle::cli {

// The program's command line; returns the process's exit status:
// 0 on success, 1 when the output cannot be written, 2 on bad usage or input.
int RunCommandLine(int argc, char **argv);

} // namespace numerelle::cli
