#pragma once

#include "core/questionlist.h"

#include <QString>
#include <optional>

namespace numerelle::report {

constexpr double kMinZoom = 0.25;
constexpr double kZoomStep = 0.05;

// A zoom below the floor becomes the floor; there is no upper limit.
double ClampZoom(double zoom);

// The zoom pane's text: zoom x 100 to the nearest whole number, then "%":
// "105%", and "45%" for a fit zoom of 0.4473.
QString ZoomPaneText(double zoom);

// Every worksheet command does nothing while the list is empty.
bool WorksheetIsEmpty(const QuestionList &list);

// The three zoom commands: the preview's new zoom, or nothing while the
// list is empty.
std::optional<double> ZoomToActualSize(const QuestionList &list);
std::optional<double> ZoomIn(const QuestionList &list, double currentZoom);
std::optional<double> ZoomOut(const QuestionList &list, double currentZoom);

} // namespace numerelle::report
