#include "ui/typedcharacter.h"

#include <QKeyEvent>

namespace numerelle::ui {

QString TypedText(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier);
    const int key = event.key();

    if (key == Qt::Key_Backspace)
        return QString(QChar(ctrl ? 0x7F : 0x08));
    if (ctrl) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QString(QChar(key - Qt::Key_A + 1));
        if (key >= Qt::Key_BracketLeft && key <= Qt::Key_BracketRight)
            return QString(QChar(key - Qt::Key_BracketLeft + 0x1B));
        return {};
    }

    // Whatever the platform reports as text, minus the control characters that
    // navigation and editing keys carry (Delete reports U+007F, Tab U+0009).
    QString typed;
    for (QChar c : event.text())
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            typed += c;
    return typed;
}

} // namespace numerelle::ui
