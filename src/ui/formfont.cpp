#include "ui/formfont.h"

#include <QWidget>

namespace numerelle::ui {

void ApplyFormFont(QWidget &form)
{
    QFont face = form.font();
    face.setFamily(QStringLiteral("宋体"));
    face.setPixelSize(13);
    form.setFont(face);
    // Widgets under a style sheet (their own or a parent's) no longer take the
    // font their parent propagates, so every control that has no font of its
    // own is given the form's font directly.
    const auto children = form.findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (!child->testAttribute(Qt::WA_SetFont))
            child->setFont(face);
    }
}

} // namespace numerelle::ui
