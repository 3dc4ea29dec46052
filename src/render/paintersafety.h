#pragma once

class QPainter;

namespace numerelle::report {

// Ends a painter whose painting failed with an exception. Ending finishes the
// device's document and allocates; left to the painter's destructor while the
// exception unwinds, a second failure there would terminate the program.
// Returns false when ending failed too: the painter (and a device it ends
// into) must then be abandoned, never destroyed, or it is ended once more.
bool EndAfterFailure(QPainter &painter) noexcept;

} // namespace numerelle::report
