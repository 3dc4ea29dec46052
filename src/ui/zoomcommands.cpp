#include "ui/zoomcommands.h"

#include <cmath>

namespace numerelle::report {

double ClampZoom(double zoom)
{
    return zoom < kMinZoom ? kMinZoom : zoom;
}

QString ZoomPaneText(double zoom)
{
    // Whole percents: a fit zoom is whatever the window's size makes it, and
    // its decimals say nothing to the user.
    return QString::number(std::llround(zoom * 100)) + QLatin1Char('%');
}

bool WorksheetIsEmpty(const QuestionList &list)
{
    // The whole text is empty exactly when there is no line (even an empty
    // line gives CR LF), so the list need not be joined to find out.
    return list.isEmpty();
}

std::optional<double> ZoomToActualSize(const QuestionList &list)
{
    if (WorksheetIsEmpty(list))
        return std::nullopt;
    return 1.0;
}

std::optional<double> ZoomIn(const QuestionList &list, double currentZoom)
{
    if (WorksheetIsEmpty(list))
        return std::nullopt;
    return ClampZoom(currentZoom + kZoomStep);
}

std::optional<double> ZoomOut(const QuestionList &list, double currentZoom)
{
    if (WorksheetIsEmpty(list))
        return std::nullopt;
    return ClampZoom(currentZoom - kZoomStep);
}

} // namespace numerelle::report
