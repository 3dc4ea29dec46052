#pragma once

#include "worksheet/preparedpages.h"

class QPrinter;

namespace numerelle::report {

// Gives the printer what the worksheet asks for before its print dialog is
// shown: the pages' paper (A4) in portrait, two-sided on the long edge when
// the pages ask for it, the whole paper as the drawing area.
void setUpPrinter(QPrinter &printer, const PreparedReport &report);

// Prints the prepared pages as they are, never preparing them again: the
// pages the printer's range selects (all, a page range, or `currentPage`,
// counted from 1, for the current-page choice), as many copies as it asks
// for, collated or not. Returns the number of pages sent; raises UserError
// when the printer cannot be opened or refuses a page.
int printReport(const PreparedReport &report, QPrinter &printer, int currentPage = 1);

} // namespace numerelle::report
