#pragma once
// The push button every window of the program uses: drawn flat in the
// button-face colour with a thin edge, raised while the mouse is over it,
// sunken while pressed, framed dark when it is the default or has the focus,
// its caption greyed when disabled. With the focus it takes Enter as well as
// Space, as standard buttons do.

#include <QPushButton>

namespace lanterna {

class TCorelButton : public QPushButton {
    Q_OBJECT
public:
    explicit TCorelButton(const QString& caption, QWidget* parent = nullptr);

    // How the button looks now; the painter draws exactly this.
    enum class Relief { Flat, Raised, Sunken };
    Relief relief() const;
    bool framed() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool hovered_ = false;
};

} // namespace lanterna
