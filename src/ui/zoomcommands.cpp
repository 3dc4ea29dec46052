#include "ui/zoomcommands.h"

#include <cstdio>

namespace numerelle::report {

double ClampZoom(double zoom)
{
    return zoom < kMinZoom ? kMinZoom : zoom;
}

QString ZoomPaneText(double zoom)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", zoom * 100);
    return QString::fromLatin1(buffer) + QLatin1Char('%');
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
