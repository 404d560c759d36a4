#pragma once
// A filled rectangle with a thin black edge: the colour swatch and the
// sample's background in the style editor.

#include <QColor>
#include <QWidget>

namespace lanterna {

class TShape : public QWidget {
    Q_OBJECT
public:
    explicit TShape(QWidget* parent = nullptr);

    void setBrushColor(const QColor& color);
    QColor brushColor() const { return brush_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush_ = Qt::white;
};

} // namespace lanterna
