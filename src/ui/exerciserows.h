#pragma once

#include "core/exercisetypes.h"

#include <QString>

#include <array>

class QLineEdit;
class QWidget;

namespace numerelle::ui {

// Puts the row of every exercise type on the simple page: its caption, its
// count box (text "0") and its bank label, at the row and column the table
// gives. The boxes are created in type order, and are returned so.
std::array<QLineEdit *, kExerciseTypeCount> AddExerciseRows(QWidget &page);

// The caption of the type as its row shows it, without the star in front:
// how a message names the type's count box.
QString ExerciseTypeName(const ExerciseType &type);

} // namespace numerelle::ui
