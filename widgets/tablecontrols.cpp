/*
 * Turns the rows of a layout table into the child widgets of a window. BuildControls() takes the
 * rows in order: NewControl() picks the widget class by kind, Named() gets the row's name, and
 * LayOut() applies font, hint, text colour and place. Windows built this way find their controls
 * again by those names, and so does a row that names its parent.
 */
#include "widgets/tablecontrols.h"

#include "widgets/corelbutton.h"
#include "widgets/fonts.h"
#include "widgets/preview.h"
#include "widgets/shape.h"
#include "widgets/sizespin.h"
#include "widgets/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

namespace lanterna {

namespace {

QFrame* NewBevel(const ControlSpec& row, QWidget* parent)
{
    auto* bevel = new QFrame(parent);
    // The longer side decides the direction: 200 by 2 gives a horizontal line, 2 by 200 a vertical
    // one, and a square counts as horizontal.
    bevel->setFrameShape(row.place.width >= row.place.height ? QFrame::HLine : QFrame::VLine);
    bevel->setFrameShadow(QFrame::Raised);
    return bevel;
}

QToolButton* NewToggle(const QString& text, QWidget* parent)
{
    auto* toggle = new QToolButton(parent);
    toggle->setText(text);
    toggle->setCheckable(true);
    toggle->setAutoRaise(true);
    // A click on a toggle leaves the keyboard focus where it was.
    toggle->setFocusPolicy(Qt::NoFocus);
    return toggle;
}

QLabel* NewLabel(const QString& text, QWidget* parent, Qt::Alignment alignment, bool wrap)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment);
    label->setWordWrap(wrap);
    return label;
}

QProgressBar* NewProgressBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    return bar;
}

QWidget* NewControl(const ControlSpec& row, QWidget* parent)
{
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case ControlKind::Panel:
        return new TBevelPanel(parent);
    case ControlKind::Bevel:
        return NewBevel(row, parent);
    case ControlKind::Button:
        return new TCorelButton(text, parent);
    case ControlKind::Toggle:
        return NewToggle(text, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::Label:
        return new QLabel(text, parent);
    case ControlKind::Note:
        return NewLabel(text, parent, Qt::AlignHCenter | Qt::AlignTop, true);
    case ControlKind::GroupBox:
        return new QGroupBox(text, parent);
    case ControlKind::FileList:
        return new TFileList(parent);
    case ControlKind::DropDown:
        return new QComboBox(parent);
    case ControlKind::Edit:
        return new QLineEdit(parent);
    case ControlKind::SpinEdit:
        return new SizeSpin(parent);
    case ControlKind::Shape:
        return new TShape(parent);
    case ControlKind::Sample:
        return NewLabel(text, parent, Qt::AlignCenter, false);
    case ControlKind::Image:
        return new QLabel(parent);
    case ControlKind::ProgressBar:
        return NewProgressBar(parent);
    case ControlKind::Preview:
        return new TPreview(parent);
    }
    // The switch has no default, so a compiler can warn about a kind without a case; a value that
    // matches none ends here.
    throw std::logic_error("A control kind without a widget");
}

void SetTextColor(QWidget& control, std::int32_t color)
{
    QPalette palette = control.palette();
    // Red sits in the lowest byte of the number and blue in the third: 0x0000FF gives red 255,
    // 0xFF0000 gives blue 255.
    palette.setColor(QPalette::WindowText,
                     QColor::fromRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    control.setPalette(palette);
    // The window's background role would otherwise make the text the
    // button-text colour.
    control.setForegroundRole(QPalette::WindowText);
}

// A control of width 0 sizes itself to its text, in its own font.
void LayOut(QWidget& control, const ControlSpec& row)
{
    // The font is set before the size, since adjustSize() below measures the text with the font in
    // force. Without a face the control keeps the font it has. The face may be null, but the hint
    // is dereferenced, so a row without a tooltip needs an empty string there.
    if (row.font.face)
        control.setFont(WindowFont(QString::fromLatin1(row.font.face), row.font.pixelHeight));
    if (*row.hint)
        control.setToolTip(QString::fromLatin1(row.hint));
    if (row.textColor != WindowTextColor)
        SetTextColor(control, row.textColor);
    if (row.place.width > 0) {
        control.setGeometry(row.place.left, row.place.top, row.place.width, row.place.height);
    } else {
        control.move(row.place.left, row.place.top);
        control.adjustSize();
    }
}

} // namespace

void BuildControls(QWidget& window, std::span<const ControlSpec> controls)
{
    for (const ControlSpec& row : controls) {
        // The parent is looked up among the widgets already made, so its row must come before the
        // rows of its children, whose places are then relative to it. A null parent means the
        // window itself.
        QWidget* parent = row.parent ? ChildNamed<QWidget>(window, row.parent) : &window;
        QWidget* control = Named(NewControl(row, parent), row.name);
        LayOut(*control, row);
    }
}

} // namespace lanterna
