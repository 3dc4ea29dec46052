#pragma once

#include <memory>

class QGuiApplication;

namespace numerelle::cli {

// The application object that fonts and painting need, on the offscreen
// platform whatever QT_QPA_PLATFORM says: the command line never opens a
// window, so it runs without a display. Returns nothing when an application
// object exists already. The program's own arguments are not passed on, so
// Qt never reads options such as -platform out of them.
std::unique_ptr<QGuiApplication> StartOffscreenApplication();

} // namespace numerelle::cli
