#pragma once

#include "export/exportformats.h"

#include <cstdlib>
#include <cstdio>

namespace numerelle::testcommon {

// The registered format with this extension (".rtf"); ends the test program
// when there is none, since every use below would be meaningless.
inline const report::ExportFormat &Format(const char *extension)
{
    const report::ExportFormat *format = report::FindExportFormatForPath(QString::fromLatin1(extension));
    if (!format) {
        std::fprintf(stderr, "no export format with the extension %s\n", extension);
        std::abort();
    }
    return *format;
}

} // namespace numerelle::testcommon
