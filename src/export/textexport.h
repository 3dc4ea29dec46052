#pragma once

#include "worksheet/layoutengine.h"
#include "worksheet/preparedpages.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace numerelle::report {

// Width of one character cell in report units: half the em of a 12-point font.
constexpr double kTextCellWidth = 8;

// Each page as lines of character cells: every text at the cell of its
// position (a text that would touch or overlap its left neighbour moves to
// one blank after it), lines right-trimmed, blank lines left out, CR LF after
// every line and a form feed after every page. Rules are not drawn.
QString renderTextPages(const PreparedReport &report);
// One page of renderTextPages.
QString renderTextPage(const PreparedPage &page);

// renderTextPages in the locale's character encoding (LC_CTYPE), without a
// byte-order mark. Raises UserError naming the first character that the
// encoding cannot hold.
QByteArray renderText(const PreparedReport &report);

// The same bytes as renderText, written as `produce` hands each page over,
// so that no more than one page is held.
void writeTextPages(const PageProducer &produce, QIODevice &device);

// Cells a character takes in the text file: 2 for East Asian wide and
// fullwidth characters, 1 for the rest.
int textCellWidth(char32_t codePoint);

} // namespace numerelle::report
