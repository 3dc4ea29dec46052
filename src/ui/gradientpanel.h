#pragma once

#include <QColor>
#include <QWidget>

namespace numerelle::ui {

// A toolbar panel that fills itself with a vertical colour gradient and
// draws a thin line along its bottom edge. A child whose "separatorEdges"
// property names "left" and/or "right" gets a separator line down that edge.
class GradientPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor gradientStart READ gradientStart WRITE setGradientStart)
    Q_PROPERTY(QColor gradientStop READ gradientStop WRITE setGradientStop)
public:
    explicit GradientPanel(QWidget *parent = nullptr);

    QColor gradientStart() const { return m_start; }
    QColor gradientStop() const { return m_stop; }
    void setGradientStart(const QColor &color);
    void setGradientStop(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_start{0xFF, 0xFF, 0xFF};
    QColor m_stop{0xD8, 0xE2, 0xEE};
    QColor m_separator{0x8C, 0x9B, 0xB0};
};

} // namespace numerelle::ui
