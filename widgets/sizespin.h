#pragma once
// The font-size field: a spin field bounded 0 to 7 that lets the user type
// freely (digits, signs, the decimal separator) and only puts the typed text
// right when the focus leaves: a value outside the bounds becomes the nearer
// bound, a text that is no integer (an empty one included) becomes 0.

#include <QSpinBox>

namespace lanterna {

class SizeSpin : public QSpinBox {
    Q_OBJECT
public:
    explicit SizeSpin(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
};

} // namespace lanterna
