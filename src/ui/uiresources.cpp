#include "ui/uiresources.h"

#include <QtGlobal>

// A static library's resources are registered by name from the global namespace.
static void RegisterIcons()
{
    Q_INIT_RESOURCE(icons);
}

namespace numerelle::ui {

void RegisterUiResources()
{
    static const bool registered = (RegisterIcons(), true);
    Q_UNUSED(registered);
}

} // namespace numerelle::ui
