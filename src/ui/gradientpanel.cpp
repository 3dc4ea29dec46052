/*
 * Paints the panel's background in one pass, gradient first and lines over it; the colour setters
 * only store a value and schedule that pass.
 */
#include "ui/gradientpanel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariant>

namespace numerelle::ui {

GradientPanel::GradientPanel(QWidget *parent)
    : QWidget(parent)
{
}

void GradientPanel::setGradientStart(const QColor &color)
{
    m_start = color;
    update();
}

void GradientPanel::setGradientStop(const QColor &color)
{
    m_stop = color;
    update();
}

void GradientPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_start);
    gradient.setColorAt(1, m_stop);
    painter.fillRect(rect(), gradient);
    // The edge follows the stop colour at 1/1.3 of its brightness: the default's 238 becomes about
    // 183.
    painter.setPen(m_stop.darker(130));
    painter.drawLine(0, height() - 1, width(), height() - 1);

    // Drawn here, under the children, which are transparent where the lines run.
    painter.setPen(m_separator);
    // Direct children only, since geometry() is relative to a widget's own parent and a
    // grandchild's line would land elsewhere.
    for (const QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QString edges = child->property("separatorEdges").toString();
        if (edges.isEmpty() || child->isHidden())
            continue;
        const QRect area = child->geometry();
        if (edges.contains(QLatin1String("left")))
            painter.drawLine(area.left(), area.top(), area.left(), area.bottom());
        // Not an else: a child may name both edges. right() is left + width - 1, so the line stays
        // inside the child.
        if (edges.contains(QLatin1String("right")))
            painter.drawLine(area.right(), area.top(), area.right(), area.bottom());
    }
}

} // namespace numerelle::ui
