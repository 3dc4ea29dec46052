#pragma once

#include <QSpinBox>

namespace numerelle::ui {

// A spin box whose value changes only by stepping (arrow buttons, arrow and
// page keys, the wheel), never by typed or pasted text, so it always holds a
// whole number within its range.
class StepSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit StepSpinBox(QWidget *parent = nullptr);
};

} // namespace numerelle::ui
