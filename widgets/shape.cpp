/*
 * Keeps one colour and repaints the whole widget with it.
 */
#include "widgets/shape.h"

#include <QPainter>

namespace lanterna {

TShape::TShape(QWidget* parent)
    : QWidget(parent)
{
}

void TShape::setBrushColor(const QColor& color)
{
    brush_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(brush_);
    // The one-pixel pen draws past the right and bottom edges, hence one pixel less.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace lanterna
