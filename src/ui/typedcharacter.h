#pragma once

#include <QString>

class QKeyEvent;

namespace numerelle::ui {

// The characters a key press types into a box, as a keyboard driver produces
// them: Ctrl with a letter types the control characters U+0001 .. U+001A,
// Backspace types U+0008 (U+007F with Ctrl). Keys that type nothing (arrows,
// Delete, Home, End, Tab, Enter, Escape) give the empty text, as do Ctrl
// chords without a letter.
QString TypedText(const QKeyEvent &event);

} // namespace numerelle::ui
