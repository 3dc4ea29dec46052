#pragma once

#include "worksheet/preparedpages.h"

class QIODevice;

namespace numerelle::report {

// The report as a PDF, one page per prepared page at its paper size, drawn
// by the page painter: fonts embedded, text searchable, creator "Numerelle".
// Throws std::runtime_error when the device cannot be written.
void writePdf(const PreparedReport &report, QIODevice &device);

} // namespace numerelle::report
