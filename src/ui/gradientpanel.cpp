#include "ui/gradientpanel.h"

#include <QLinearGradient>
#include <QPainter>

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
    painter.setPen(m_stop.darker(130));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace numerelle::ui
