#pragma once

#include "worksheet/layoutengine.h"
#include "worksheet/preparedpages.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace numerelle::report {

// The report as an RTF document: one section per page with the page's paper
// and margins, the header as paragraphs, the master data as table rows with
// one cell per column and each cell's rule as its bottom border, the footer
// as the section's own footer. The result is 7-bit ASCII.
QByteArray renderRtf(const PreparedReport &report);

// The same bytes as renderRtf, written as `produce` hands each page over.
// `produce` may be run up to three times and must make the same pages each
// time; the device must be seekable.
void writeRtfPages(const PageProducer &produce, QIODevice &device);

// Text as RTF: ASCII as it stands with \ { } escaped, every other UTF-16
// unit as \uN\'3f (N signed, so that 16-bit readers take it).
QByteArray rtfEscape(const QString &text);

} // namespace numerelle::report
