#include "widgets/stylewindow.h"

#include "shell/stylelayout.h"
#include "widgets/colorpick.h"
#include "widgets/corelbutton.h"
#include "widgets/widgets.h"
#include "widgets/fonts.h"
#include "widgets/localtext.h"
#include "widgets/shape.h"
#include "widgets/sizespin.h"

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

QString TextOf(const char* name)
{
    return QString::fromLatin1(StyleControl(name).text);
}

QLabel* NewLabel(const char* name, QWidget* parent)
{
    return Named(new QLabel(TextOf(name), parent), name);
}

QFrame* NewBevel(QWidget* parent)
{
    auto* bevel = Named(new QFrame(parent), "Bevel1");
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Raised);
    return bevel;
}

// Place and font from the editor's table. Labels size themselves to their
// text, as 27x13 is in Tahoma itself; a stand-in face a pixel wider must
// not clip "Name".
void Lay(QWidget* control)
{
    const ControlSpec& row = StyleControl(control->objectName().toStdString());
    if (row.font.face)
        control->setFont(WindowFont(QString::fromLatin1(row.font.face), row.font.pixelHeight));
    if (row.place.width > 0) {
        control->setGeometry(row.place.left, row.place.top, row.place.width, row.place.height);
    } else {
        control->move(row.place.left, row.place.top);
        control->adjustSize();
    }
}

std::array<QCheckBox*, FontFlagCount> NewFlagBoxes(QWidget* parent)
{
    std::array<QCheckBox*, FontFlagCount> boxes{};
    for (const FontFlagFacts& facts : FontFlagTable)
        boxes[FontFlagIndex(facts.flag)] =
            Named(new QCheckBox(TextOf(facts.checkBoxName), parent), facts.checkBoxName);
    return boxes;
}

// What each flag does to the sample's font.
void ApplyFlags(QFont& font, FontFlags flags)
{
    font.setWeight(flags.has(FontFlag::Bold) ? QFont::Bold : QFont::Normal);
    font.setItalic(flags.has(FontFlag::Italic));
    font.setUnderline(flags.has(FontFlag::Underline));
}

} // namespace

TfSty::TfSty(StyleEditorHost& host, QWidget* owner)
    : QDialog(owner)
    , presenter_(*this, host)
    , Label2_(NewLabel("Label2", this))
    , eName_(Named(new QLineEdit(this), "eName"))
    , GroupBox2_(Named(new QGroupBox(TextOf("GroupBox2"), this), "GroupBox2"))
    , Label1_(NewLabel("Label1", GroupBox2_))
    , cbFont_(Named(new QComboBox(GroupBox2_), "cbFont"))
    , Label3_(NewLabel("Label3", GroupBox2_))
    , eSize_(Named(new SizeSpin(GroupBox2_), "eSize"))
    , Label4_(NewLabel("Label4", GroupBox2_))
    , GroupBox1_(Named(new QGroupBox(TextOf("GroupBox1"), this), "GroupBox1"))
    , elements_(Named(new QButtonGroup(this), "elements"))
    , Bevel1_(NewBevel(GroupBox1_))
    , bColor_(Named(new TCorelButton(TextOf("bColor"), GroupBox1_), "bColor"))
    , shape_(Named(new TShape(GroupBox1_), "shape"))
    , flagBoxes_(NewFlagBoxes(GroupBox1_))
    , sDemo_(Named(new TShape(GroupBox1_), "sDemo"))
    , lDemo_(NewLabel("lDemo", GroupBox1_))
    , bOk_(Named(new TCorelButton(TextOf("bOk"), this), "bOk"))
    , bCancel_(Named(new TCorelButton(TextOf("bCancel"), this), "bCancel"))
{
    setObjectName(QString::fromLatin1(StyleWindow.name));
    setWindowTitle(QString::fromLatin1(StyleWindow.caption));
    setFont(WindowFont(QString::fromLatin1(StyleWindow.font.face), StyleWindow.font.pixelHeight));
    setFixedSize(StyleWindow.clientWidth, StyleWindow.clientHeight);
    placeControls();
    setTabOrderChain();
    CentreOnScreen(*this);
    connectHandlers();
    presenter_.FormCreate();
}

void TfSty::placeControls()
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             Label2_, eName_, GroupBox2_, Label1_, cbFont_, Label3_, eSize_, Label4_, GroupBox1_,
             Bevel1_, bColor_, shape_, sDemo_, lDemo_, bOk_, bCancel_})
        Lay(control);
    for (QCheckBox* box : flagBoxes_)
        Lay(box);
    eName_->setMaxLength(std::numeric_limits<int>::max());
    placeElementButtons();
    lDemo_->setAlignment(Qt::AlignCenter);
    lDemo_->raise();
}

void TfSty::placeElementButtons()
{
    for (int tag = 0; tag < static_cast<int>(ElementButtonNames.size()); ++tag) {
        const char* name = ElementButtonNames[static_cast<std::size_t>(tag)];
        auto* button = Named(new QToolButton(GroupBox1_), name);
        button->setText(TextOf(name));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        Lay(button);
        elements_->addButton(button, tag);
    }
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
    for (const auto& font : fonts)
        cbFont_->addItem(FromStored(font));
}

void TfSty::selectFont(int position, const std::string& absentFace)
{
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
    if (accepted)
        accept();
    else
        reject();
}

} // namespace lanterna
