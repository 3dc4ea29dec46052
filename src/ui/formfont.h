#pragma once

class QWidget;

namespace numerelle::ui {

// The face of a form's Latin text in the English interface: 宋体's own
// letters, or the platform's face (Chinese text still from 宋体), for a form
// whose layout leaves room for it.
enum class LatinFace { FormFace, PlatformFaceInEnglish };

// Gives a form its font, "宋体" with a character height of 13 pixels, down to
// every control, including those that carry a style sheet of their own.
void ApplyFormFont(QWidget &form, LatinFace latin = LatinFace::FormFace);

} // namespace numerelle::ui
