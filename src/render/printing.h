#pragma once

#include "worksheet/preparedpages.h"

#include <functional>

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
// when the printer cannot be opened or refuses a page. `keepGoing` is asked
// before every page; false aborts the job (the printer drops what it can)
// and raises UserError too. QPainter may draw on a printer off the GUI
// thread, so this may run in a worker once the print dialog is done.
int printReport(const PreparedReport &report, QPrinter &printer, int currentPage = 1,
                const std::function<bool(int sent, int total)> &keepGoing = {});

} // namespace numerelle::report
