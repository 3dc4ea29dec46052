#pragma once

// The generated control classes of both windows, for code outside this
// library that reaches into a window's controls (the tests).
#include "ui_mainwindow.h"
#include "ui_questiontypedialog.h"
