/*
 * Works out the next zoom factor and its text without touching a view. The commands return nothing
 * for an empty worksheet, so the caller can leave its zoom as it is.
 */
#include "report/zoomcommands.h"

#include <cstdio>

namespace numerelle::report {

double ClampZoom(double zoom)
{
    return zoom < kMinZoom ? kMinZoom : zoom;
}

QString ZoomPaneText(double zoom)
{
    // Fifteen digits hide binary rounding: 1.1 * 100 is slightly above 110 but reads "110%".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", zoom * 100);
    return QString::fromLatin1(buffer) + QLatin1Char('%');
}

bool WorksheetIsEmpty(const QuestionList &list)
{
    return list.text().isEmpty();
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
