/*
 * Paints a push button entirely by itself and adds Enter to the keys that press it. The mouse
 * events keep hovered_ and ask for a repaint; painting then derives the look from relief() and
 * framed(), so these two must depend only on the button's current state.
 */
#include "widgets/corelbutton.h"

#include "widgets/edge.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace lanterna {

TCorelButton::TCorelButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setAttribute(Qt::WA_Hover);
    // Default-ness is set by the dialogs themselves, never guessed by Qt.
    setAutoDefault(false);
}

TCorelButton::Relief TCorelButton::relief() const
{
    // Pressed wins over hovered. A disabled button stays flat under the mouse, but hovered_ is
    // still kept, so it turns raised as soon as it is enabled there.
    if (isDown())
        return Relief::Sunken;
    if (hovered_ && isEnabled())
        return Relief::Raised;
    return Relief::Flat;
}

bool TCorelButton::framed() const
{
    return isEnabled() && (isDefault() || hasFocus());
}

void TCorelButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QPushButton::enterEvent(event);
}

void TCorelButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void TCorelButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    QRect box = rect();
    painter.fillRect(box, pal.color(QPalette::Button));

    if (framed()) {
        painter.setPen(pal.color(QPalette::WindowText));
        // drawRect with a one-pixel pen reaches one pixel beyond the given width and height, hence
        // the -1. The box then shrinks by one on each side so that the bevel lies inside the
        // frame.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        box.adjust(1, 1, -1, -1);
    }

    // A one-pixel edge: light above and left, dark below and right when
    // raised; the other way round when sunken; a quiet mid line when flat.
    const Relief look = relief();
    const QColor topLeft = look == Relief::Sunken   ? pal.color(QPalette::Dark)
                           : look == Relief::Raised ? pal.color(QPalette::Light)
                                                    : pal.color(QPalette::Midlight);
    const QColor bottomRight = look == Relief::Sunken   ? pal.color(QPalette::Light)
                               : look == Relief::Raised ? pal.color(QPalette::Dark)
                                                        : pal.color(QPalette::Mid);
    DrawEdge(painter, box, topLeft, bottomRight);

    // The caption moves one pixel right and down with the press.
    QRect textBox = box;
    if (look == Relief::Sunken)
        textBox.translate(1, 1);
    painter.setFont(font());
    painter.setPen(isEnabled() ? pal.color(QPalette::ButtonText)
                               : pal.color(QPalette::Disabled, QPalette::ButtonText));
    // The "&" marks the accelerator: drawn underlined, never as a character.
    painter.drawText(textBox, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void TCorelButton::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked out so both keys work. Enter with
    // Ctrl, Shift or Alt goes to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // animateClick shows the button down and releases it a moment later, so clicked is raised
        // after this handler returns. Accepting the event keeps it from going on to the dialog,
        // which would press its default button.
        animateClick();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace lanterna
