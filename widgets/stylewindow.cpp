/*
 * Carries the style editor's traffic both ways: control signals and key presses go to presenter_,
 * which reads and changes the controls through the StyleView overrides. The constructor makes the
 * controls before it connects them and starts the presenter last, because the overrides use the
 * stored control pointers unchecked. Text passes between Qt and the presenter through FromStored()
 * and ToStored().
 */
#include "widgets/stylewindow.h"

#include "shell/stylelayout.h"
#include "widgets/colorpick.h"
#include "widgets/corelbutton.h"
#include "widgets/widgets.h"
#include "widgets/fonts.h"
#include "widgets/localtext.h"
#include "widgets/shape.h"
#include "widgets/sizespin.h"
#include "widgets/tablecontrols.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

#include <array>
#include <limits>

namespace lanterna {

namespace {

// What each flag does to the sample's font.
void ApplyFlags(QFont& font, FontFlags flags)
{
    // Each attribute is set both ways, because the font passed in still has what the previous call
    // gave it: going from Bold to Italic alone must bring the weight back to Normal.
    font.setWeight(flags.has(FontFlag::Bold) ? QFont::Bold : QFont::Normal);
    font.setItalic(flags.has(FontFlag::Italic));
    font.setUnderline(flags.has(FontFlag::Underline));
}

} // namespace

TfSty::TfSty(StyleEditorHost& host, QWidget* owner)
    : QDialog(owner)
    , presenter_(*this, host)
{
    setObjectName(QString::fromLatin1(StyleWindow.name));
    setWindowTitle(QString::fromLatin1(StyleWindow.caption));
    setFont(WindowFont(QString::fromLatin1(StyleWindow.font.face), StyleWindow.font.pixelHeight));
    setFixedSize(StyleWindow.clientWidth, StyleWindow.clientHeight);
    buildControls();
    setTabOrderChain();
    CentreOnScreen(*this);
    connectHandlers();
    // The presenter may use the view from here on; when presenter_ was constructed, the control
    // pointers were not yet set.
    presenter_.FormCreate();
}

template <class W>
W* TfSty::control(StyleName name) const
{
    return ChildNamed<W>(*this, name.text());
}

void TfSty::buildControls()
{
    BuildControls(*this, StyleControls);
    eName_ = control<QLineEdit>("eName");
    cbFont_ = control<QComboBox>("cbFont");
    eSize_ = control<SizeSpin>("eSize");
    bColor_ = control<TCorelButton>("bColor");
    shape_ = control<TShape>("shape");
    for (std::size_t flag = 0; flag < FontFlagCount; ++flag)
        flagBoxes_[flag] = control<QCheckBox>(FlagBoxNames[flag]);
    sDemo_ = control<TShape>("sDemo");
    lDemo_ = control<QLabel>("lDemo");
    bOk_ = control<TCorelButton>("bOk");
    bCancel_ = control<TCorelButton>("bCancel");
    // QLineEdit stops at 32767 characters by default and would cut a longer name given to
    // setName().
    eName_->setMaxLength(std::numeric_limits<int>::max());
    groupElementButtons();
}

void TfSty::groupElementButtons()
{
    elements_ = Named(new QButtonGroup(this), "elements");
    // A button's id is its position in ElementButtonNames, and bBackClick() receives that id, so
    // the names must stand in the order of StyleElement's values.
    for (int tag = 0; tag < static_cast<int>(ElementButtonNames.size()); ++tag)
        elements_->addButton(
            ChildNamed<QToolButton>(*this, ElementButtonNames[static_cast<std::size_t>(tag)]), tag);
    elements_->setExclusive(true);
    elements_->button(static_cast<int>(StyleElement::Background))->setChecked(true);
}

void TfSty::setTabOrderChain()
{
    QWidget* previous = nullptr;
    for (const char* name : StyleTabOrder) {
        auto* control = findChild<QWidget*>(QString::fromLatin1(name));
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    eName_->setFocus();
}

// Qt emits clicked, idClicked and activated for the user's actions, not for setChecked() or
// setCurrentIndex(), so checkFlags() and selectFont() do not echo back to the presenter. The name
// and size fields have no handler here; their text is fetched through name() and sizeText().
void TfSty::connectHandlers()
{
    StylePresenter* const p = &presenter_;
    connect(elements_, &QButtonGroup::idClicked, this, [p](int tag) { p->bBackClick(tag); });
    connect(bColor_, &QAbstractButton::clicked, this, [p] { p->bColorClick(); });
    for (const FontFlagFacts& facts : FontFlagTable)
        connect(flagBoxes_[FontFlagIndex(facts.flag)], &QAbstractButton::clicked, this,
                [p, flag = facts.flag] { p->cFlagClick(flag); });
    // Only a choice by the user counts as a change, as with the list's own event.
    connect(cbFont_, &QComboBox::activated, this, [p] { p->cbFontChange(); });
    connect(bOk_, &QAbstractButton::clicked, this, [p] { p->bOkClick(); });
    connect(bCancel_, &QAbstractButton::clicked, this, [p] { p->bCancelClick(); });
}

void TfSty::keyPressEvent(QKeyEvent* event)
{
    const VirtualKey key = event->key() == Qt::Key_Escape ? KeyEscape
                           : event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter
                               ? KeyReturn
                               : NoKey;
    // The presenter sees the key first, with anything but Esc and Enter passed as NoKey. What it
    // declines falls to QDialog, where Esc calls reject() and Enter presses the default button.
    if (presenter_.FormKeyDown(key, event->modifiers() != Qt::NoModifier)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- StyleView ------------------------------------------------------------

void TfSty::setCaption(const std::string& caption)
{
    setWindowTitle(FromStored(caption));
}

std::string TfSty::name() const
{
    return ToStored(eName_->text());
}

void TfSty::setName(const std::string& name)
{
    eName_->setText(FromStored(name));
}

std::vector<std::string> TfSty::installedFonts() const
{
    std::vector<std::string> fonts;
    for (const QString& family : QFontDatabase::families())
        fonts.push_back(ToStored(family));
    return fonts;
}

void TfSty::showFonts(const std::vector<std::string>& fonts)
{
    // Items are appended without clearing, so positions in `fonts` match the box's indexes, as
    // selectFont() needs, only when the box was empty before.
    for (const auto& font : fonts)
        cbFont_->addItem(FromStored(font));
}

void TfSty::selectFont(int position, const std::string& absentFace)
{
    // A position of -1 selects nothing: the box then displays absentFace as its placeholder, while
    // shownFont() returns an empty string.
    cbFont_->setCurrentIndex(position);
    cbFont_->setPlaceholderText(FromStored(absentFace));
}

std::string TfSty::shownFont() const
{
    return ToStored(cbFont_->currentText());
}

void TfSty::setSize(std::int32_t size)
{
    eSize_->setValue(size);
}

std::string TfSty::sizeText() const
{
    // This is the text as it stands in the field, not value(): a typed "12" comes back as "12"
    // until the field corrects it to 7.
    return ToStored(eSize_->cleanText());
}

void TfSty::enableFlags(bool enabled)
{
    for (QCheckBox* box : flagBoxes_)
        box->setEnabled(enabled);
}

void TfSty::checkFlags(FontFlags flags)
{
    for (const FontFlagFacts& facts : FontFlagTable)
        flagBoxes_[FontFlagIndex(facts.flag)]->setChecked(flags.has(facts.flag));
}

bool TfSty::isFlagChecked(FontFlag flag) const
{
    return flagBoxes_[FontFlagIndex(flag)]->isChecked();
}

void TfSty::setSwatch(std::int32_t color)
{
    shape_->setBrushColor(ToQColor(color));
}

void TfSty::setSampleBackground(std::int32_t color)
{
    sDemo_->setBrushColor(ToQColor(color));
}

void TfSty::setSampleFace(const std::string& face)
{
    // Starting from the label's current font keeps its size and the flags set by setSampleText(),
    // which in turn keeps the face set here, so the two can be called in either order.
    QFont font = lDemo_->font();
    font.setFamily(FromStored(face));
    lDemo_->setFont(font);
}

void TfSty::setSampleText(std::int32_t color, FontFlags flags)
{
    QFont font = lDemo_->font();
    ApplyFlags(font, flags);
    lDemo_->setFont(font);
    QPalette palette = lDemo_->palette();
    palette.setColor(QPalette::WindowText, ToQColor(color));
    lDemo_->setPalette(palette);
}

std::optional<std::int32_t> TfSty::runColorDialog(std::int32_t preset)
{
    return PickColor(preset, this);
}

void TfSty::closeDialog(bool accepted)
{
    // Both calls hide the window; they differ in the result code they leave, Accepted or Rejected.
    if (accepted)
        accept();
    else
        reject();
}

} // namespace lanterna
