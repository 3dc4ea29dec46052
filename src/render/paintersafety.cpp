/*
 * Lets no exception escape while ending a failed painter, and confirms that it really became
 * inactive.
 */
#include "render/paintersafety.h"

#include <QPainter>

namespace numerelle::report {

bool EndAfterFailure(QPainter &painter) noexcept
{
    try {
        painter.end();
        return !painter.isActive();
    } catch (...) {
        return false;
    }
}

} // namespace numerelle::report
