#pragma once

class QWidget;

namespace numerelle::ui {

// Gives a form its font, "宋体" with a character height of 13 pixels, down to
// every control, including those that carry a style sheet of their own.
void ApplyFormFont(QWidget &form);

} // namespace numerelle::ui
