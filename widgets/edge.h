#pragma once
// The one-pixel bevel edge the buttons and panels are drawn with.

#include <QColor>
#include <QPainter>
#include <QRect>

namespace lanterna {

// `topLeft` along the top and left sides of `box`, `bottomRight` along the
// other two: light over dark looks raised, dark over light sunken.
inline void DrawEdge(QPainter& painter, const QRect& box, const QColor& topLeft,
                     const QColor& bottomRight)
{
    painter.setPen(topLeft);
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
}

} // namespace lanterna
