#pragma once

namespace numerelle::ui {

// Registers the pictures of the windows; safe to call more than once.
void RegisterUiResources();

} // namespace numerelle::ui
