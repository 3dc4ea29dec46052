// A core source that reaches up into the windows; the layer check must refuse it.
#include "questions.h"
#include "core/random.h"
#include <QString>
#include "ui/mainwindow.h"
