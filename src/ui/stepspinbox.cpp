#include "ui/stepspinbox.h"

#include <QLineEdit>

namespace numerelle::ui {

StepSpinBox::StepSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    // A read-only editor refuses typing and pasting while the spin box itself
    // still steps.
    lineEdit()->setReadOnly(true);
}

} // namespace numerelle::ui
