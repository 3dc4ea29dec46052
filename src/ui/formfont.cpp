#include "ui/formfont.h"

#include "i18n/interfacelanguage.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

namespace numerelle::ui {

void ApplyFormFont(QWidget &form, LatinFace latin)
{
    QFont face = form.font();
    // The platform's face reads better than 宋体's Latin letters.
    if (latin == LatinFace::FormFace || i18n::InterfaceLanguage() == i18n::kChinese)
        face.setFamily(QStringLiteral("宋体"));
    else
        // Resolved first: a generic name such as "Sans Serif" is no family of
        // its own, and the list would pass over it to 宋体.
        face.setFamilies({QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family(), QStringLiteral("宋体")});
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
