#pragma once

#include <QString>
#include <QStringList>

namespace numerelle::report {

// Installed faces that stand in for the families the worksheet names, best
// first. "黑体" needs half-width monospaced ASCII so leading blanks line up
// right-aligned questions; every face must give back the drawn text when a
// PDF is searched or copied.
QStringList FontSubstitutesFor(const QString &family);

// Call once at start-up, after the application object exists and before any
// widget or page is made: maps every family the worksheet names and that is
// not installed to its installed substitutes, and gives the application font
// a Chinese face, so that no text depends on the locale's font fallback.
void SetUpFonts();

// True when text in `family` can be drawn: the family is installed, or
// SetUpFonts has mapped it to installed substitutes.
bool FamilyIsAvailable(const QString &family);

// The installed family that text in `family` is drawn with.
QString ResolvedFamily(const QString &family);

} // namespace numerelle::report
