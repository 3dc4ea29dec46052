#include "cli/commandline.h"

int main(int argc, char **argv)
{
    return numerelle::cli::RunCommandLine(argc, argv);
}
