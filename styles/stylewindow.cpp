/*
 * Builds the dialog that creates or edits one style and hands the result to its host on OK. Two
 * stores of data work together: name, font and size live in the controls until readFields collects
 * them, while colours and font flags are written at each click into the shared EditorState behind
 * State(). The constructor creates and places the controls, connects them, then lets FormCreate
 * fill both stores. After that, element clicks and element edits end in bBackClick, which redraws
 * the right-hand side from the state. Handlers run inside Guarded, and accept() is reached only
 * when the host has stored the style.
 */
#include "styles/stylewindow.h"

#include "app/corelbutton.h"
#include "app/fonts.h"
#include "app/guard.h"
#include "app/localtext.h"
#include "styles/colorpick.h"
#include "styles/shape.h"
#include "styles/sizespin.h"
#include "styles/store.h"
#include "styles/stylelist.h"
#include "support/boxes.h"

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

// The ampersand in a caption marks its Alt key, so "S&tring" answers to Alt+T because "&Symbol"
// already has Alt+S.
struct ElementButton {
    const char* objectName;
    const char* caption;
};

// In element order, so a button's place in the table is its tag.
constexpr std::array<ElementButton, StyleElementCount> ElementButtons{{
    {"bBack", "&Background"},
    {"bComment", "&Comment"},
    {"bReserved", "&Reserved"},
    {"bIdentifier", "&Identifier"},
    {"bSymbol", "&Symbol"},
    {"bString", "S&tring"},
    {"bNumber", "&Number"},
    {"bAssembler", "&Assembler"},
}};

// Buttons are 19 high but 18 apart, so neighbours share one pixel row. Tag 7 starts at 24 + 7 * 18
// = 150 and ends at 169, level with the foot of Bevel1_ (24 + 145).
constexpr int ElementButtonTop = 24;
constexpr int ElementButtonStep = 18;

// Returns the same pointer with its concrete type, so a widget can be created and named within one
// member initializer.
template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* NewLabel(const char* name, const char* text, QWidget* parent)
{
    return Named(new QLabel(QString::fromLatin1(text), parent), name);
}

QFrame* NewBevel(QWidget* parent)
{
    auto* bevel = Named(new QFrame(parent), "Bevel1");
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Raised);
    return bevel;
}

EditorState& State() { return StyleEditorState(); }

// Index of the chosen element in the state's colour and flag arrays; bBackClick is what moves it.
int Current() { return static_cast<int>(State().CurrentElement); }

} // namespace

// Controls inside a group box take that box as parent, so GroupBox1_ and GroupBox2_ must be
// initialized before them. Members are initialized in the order the class declares them, whatever
// the order written here.
TfSty::TfSty(StyleEditorHost& host, QWidget* owner)
    : QDialog(owner)
    , host_(host)
    , Label2_(NewLabel("Label2", "Name", this))
    , eName_(Named(new QLineEdit(this), "eName"))
    , GroupBox2_(Named(new QGroupBox(QStringLiteral("Font"), this), "GroupBox2"))
    , Label1_(NewLabel("Label1", "Name", GroupBox2_))
    , cbFont_(Named(new QComboBox(GroupBox2_), "cbFont"))
    , Label3_(NewLabel("Label3", "Size", GroupBox2_))
    , eSize_(Named(new SizeSpin(GroupBox2_), "eSize"))
    , Label4_(NewLabel("Label4", "(Html type)", GroupBox2_))
    , GroupBox1_(Named(new QGroupBox(QStringLiteral("Colors"), this), "GroupBox1"))
    , elements_(Named(new QButtonGroup(this), "elements"))
    , Bevel1_(NewBevel(GroupBox1_))
    , bColor_(Named(new TCorelButton(QStringLiteral("Color..."), GroupBox1_), "bColor"))
    , shape_(Named(new TShape(GroupBox1_), "shape"))
    , cBold_(Named(new QCheckBox(QStringLiteral("Bold"), GroupBox1_), "cBold"))
    , cItalic_(Named(new QCheckBox(QStringLiteral("Italic"), GroupBox1_), "cItalic"))
    , cUnder_(Named(new QCheckBox(QStringLiteral("Underline"), GroupBox1_), "cUnder"))
    , sDemo_(Named(new TShape(GroupBox1_), "sDemo"))
    , lDemo_(NewLabel("lDemo", "Little test", GroupBox1_))
    , bOk_(Named(new TCorelButton(QStringLiteral("OK"), this), "bOk"))
    , bCancel_(Named(new TCorelButton(QStringLiteral("Cancel"), this), "bCancel"))
{
    setWindowTitle(QStringLiteral("New Style"));
    setFont(WindowFont(QStringLiteral("Tahoma"), 11));
    setFixedSize(281, 368);
    placeControls();
    setTabOrderChain();
    centreOnScreen();

    connect(elements_, &QButtonGroup::idClicked, this, &TfSty::bBackClick);
    connect(bColor_, &QAbstractButton::clicked, this, &TfSty::bColorClick);
    // clicked is raised by the user, not by setChecked. With toggled, the setChecked calls in
    // bBackClick would run these handlers and write back into the state while it is merely being
    // shown.
    connect(cBold_, &QAbstractButton::clicked, this, &TfSty::cBoldClick);
    connect(cItalic_, &QAbstractButton::clicked, this, &TfSty::cItalicClick);
    connect(cUnder_, &QAbstractButton::clicked, this, &TfSty::cUnderClick);
    // Only a choice by the user counts as a change, as with the list's own event.
    connect(cbFont_, &QComboBox::activated, this, &TfSty::cbFontChange);
    connect(bOk_, &QAbstractButton::clicked, this, &TfSty::bOkClick);
    connect(bCancel_, &QAbstractButton::clicked, this, &TfSty::bCancelClick);

    // Comes last because it fills controls and may run bBackClick, which needs every control of
    // the Colors box.
    FormCreate();
}

void TfSty::placeControls()
{
    // Labels size themselves to their text, as 27x13 is in Tahoma itself;
    // a stand-in face a pixel wider must not clip "Name".
    Label2_->move(8, 8);
    Label2_->adjustSize();
    eName_->setGeometry(48, 8, 225, 21);
    // Lifts QLineEdit's default limit of 32767 characters, beyond which setText would cut a stored
    // name short.
    eName_->setMaxLength(std::numeric_limits<int>::max());

    GroupBox2_->setGeometry(8, 40, 265, 97);
    Label1_->move(8, 24);
    Label1_->adjustSize();
    cbFont_->setGeometry(40, 24, 217, 21);
    Label3_->move(8, 56);
    Label3_->adjustSize();
    eSize_->setGeometry(40, 56, 41, 22);
    Label4_->move(88, 56);
    Label4_->adjustSize();

    GroupBox1_->setGeometry(8, 148, 265, 181);
    placeElementButtons();
    Bevel1_->setGeometry(115, 24, 3, 145);
    bColor_->setGeometry(126, 24, 75, 23);
    shape_->setGeometry(208, 24, 47, 23);
    cBold_->setGeometry(126, 56, 97, 17);
    cItalic_->setGeometry(126, 80, 97, 17);
    cUnder_->setGeometry(126, 104, 97, 17);
    sDemo_->setGeometry(126, 129, 128, 39);
    lDemo_->setGeometry(131, 138, 118, 21);
    lDemo_->setAlignment(Qt::AlignCenter);
    lDemo_->setFont(WindowFont(QStringLiteral("Tahoma"), 16));
    // The label lies within sDemo_ (131 to 249 across, inside 126 to 254), so it must be stacked
    // above it to be seen.
    lDemo_->raise();

    bOk_->setGeometry(199, 338, 75, 23);
    bCancel_->setGeometry(8, 338, 75, 23);
}

void TfSty::placeElementButtons()
{
    for (int tag = 0; tag < StyleElementCount; ++tag) {
        auto* button = Named(new QToolButton(GroupBox1_), ElementButtons[tag].objectName);
        button->setText(QString::fromLatin1(ElementButtons[tag].caption));
        button->setCheckable(true);
        button->setAutoRaise(true);
        // Keeps the element buttons out of the Tab order, and a click on one leaves the focus
        // where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(8, ElementButtonTop + tag * ElementButtonStep, 97, 19);
        elements_->addButton(button, tag);
    }
    elements_->setExclusive(true);
    // Checking a button from code raises no idClicked, so this shows nothing yet; FormCreate calls
    // bBackClick for that.
    elements_->button(static_cast<int>(StyleElement::Background))->setChecked(true);
}

void TfSty::setTabOrderChain()
{
    const std::array<QWidget*, 9> chain{eName_, cbFont_, eSize_, bColor_, cBold_,
                                        cItalic_, cUnder_, bOk_, bCancel_};
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    eName_->setFocus();
}

// Relies on the fixed size being set already: for 281x368 the window's own centre is (140, 183),
// which is taken off the screen's centre. Without a screen the position is left alone.
void TfSty::centreOnScreen()
{
    if (const QScreen* where = screen())
        move(where->availableGeometry().center() - rect().center());
}

void TfSty::keyPressEvent(QKeyEvent* event)
{
    // Esc presses Cancel; Enter presses nothing, as no button is the default.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        bCancel_->click();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfSty::FormCreate()
{
    // The families must be listed before selectFont runs, since it searches this list.
    cbFont_->addItems(QFontDatabase::families());
    bool loaded = true;
    if (host_.isNewStyle()) {
        eName_->clear();
        selectFont("Courier New");
        eSize_->setValue(3);
        LoadBuiltInElements(State());
    } else {
        loaded = loadForEdit();
    }
    // After a failed read the sample stays as built until an element is chosen.
    if (loaded)
        bBackClick(static_cast<int>(StyleElement::Background));
}

// Returns false when LoadStyle raises, because the flag is set only after it. The fields are
// applied either way, with whatever they hold by then.
bool TfSty::loadForEdit()
{
    setWindowTitle(QStringLiteral("Edit Style"));
    State().EditedStyleKey = StyleKey(host_.currentStyleIndex());
    StyleFields fields;
    bool loaded = false;
    Guarded([&] {
        LoadStyle(State().EditedStyleKey, fields, State());
        loaded = true;
    });
    // Set before applyFields, because selectFont shows this name as the placeholder when the face
    // is not in the list.
    loadedFontName_ = fields.fontName;
    applyFields(fields);
    return loaded;
}

void TfSty::applyFields(const StyleFields& fields)
{
    eName_->setText(FromStored(fields.name));
    selectFont(fields.fontName);
    eSize_->setValue(fields.fontSize);
}

void TfSty::selectFont(const std::string& name)
{
    // MatchFixedString ignores case, so a stored "courier new" finds "Courier New". An empty name
    // skips the search and selects nothing.
    const int index = name.empty() ? -1 : cbFont_->findText(FromStored(name), Qt::MatchFixedString);
    cbFont_->setCurrentIndex(index);
    // A stored face that is not installed is kept; say which one it is.
    cbFont_->setPlaceholderText(index < 0 ? FromStored(loadedFontName_) : QString());
}

StyleFields TfSty::readFields()
{
    // What the user typed counts even if the field still has the focus.
    eSize_->interpretText();
    // With no face selected currentText() is empty, so the loaded name is passed along as well.
    return {ToStored(eName_->text()),
            FontNameToStore(ToStored(cbFont_->currentText()), loadedFontName_), eSize_->value()};
}

// Makes `tag` the current element and redraws the boxes, swatch and sample from the state. It also
// serves as the refresh after each edit, so a change must be in the state before this runs or the
// old value reappears.
void TfSty::bBackClick(int tag)
{
    Guarded([&] {
        EditorState& state = State();
        const auto element = static_cast<StyleElement>(tag);
        state.CurrentElement = element;
        const bool flags = HasFontFlags(element);
        for (QCheckBox* box : {cBold_, cItalic_, cUnder_})
            box->setEnabled(flags);
        shape_->setBrushColor(ToQColor(state.ElementColor[tag]));
        // The sample's ground is the Background colour whichever element is chosen.
        sDemo_->setBrushColor(ToQColor(state.ElementColor[static_cast<int>(StyleElement::Background)]));

        QFont face = lDemo_->font();
        // An empty choice leaves the sample in the face it already has.
        if (!cbFont_->currentText().isEmpty())
            face.setFamily(cbFont_->currentText());
        // An element without font flags has no text of its own to show, so the sample takes
        // Identifier's colour, with the three boxes cleared and disabled.
        const int textElement = flags ? tag : static_cast<int>(StyleElement::Identifier);
        cBold_->setChecked(flags && state.ElementBold[tag]);
        cItalic_->setChecked(flags && state.ElementItalic[tag]);
        cUnder_->setChecked(flags && state.ElementUnderline[tag]);
        // Read back from the boxes, so these lines must follow the setChecked calls above.
        face.setBold(cBold_->isChecked());
        face.setItalic(cItalic_->isChecked());
        face.setUnderline(cUnder_->isChecked());
        lDemo_->setFont(face);
        QPalette palette = lDemo_->palette();
        palette.setColor(QPalette::WindowText, ToQColor(state.ElementColor[textElement]));
        lDemo_->setPalette(palette);
    });
}

void TfSty::showCurrentElementAgain()
{
    bBackClick(Current());
}

std::int32_t TfSty::getColor(std::int32_t color)
{
    // When no colour comes back, the old one is returned and the caller's assignment changes
    // nothing.
    return PickColor(color, this).value_or(color);
}

void TfSty::bColorClick()
{
    Guarded([&] {
        // The reference fixes the array slot before the picker opens, so the colour goes to the
        // element that was current at the click.
        std::int32_t& color = State().ElementColor[Current()];
        color = getColor(color);
        shape_->setBrushColor(ToQColor(color));
        showCurrentElementAgain();
    });
}

void TfSty::cBoldClick()
{
    Guarded([&] {
        // Stored before the refresh, which sets the box from the state and would otherwise undo
        // the click.
        State().ElementBold[Current()] = cBold_->isChecked();
        showCurrentElementAgain();
    });
}

void TfSty::cItalicClick()
{
    Guarded([&] {
        State().ElementItalic[Current()] = cItalic_->isChecked();
        showCurrentElementAgain();
    });
}

void TfSty::cUnderClick()
{
    Guarded([&] {
        State().ElementUnderline[Current()] = cUnder_->isChecked();
        showCurrentElementAgain();
    });
}

void TfSty::cbFontChange()
{
    // Touches the sample only; the chosen name is not kept in the state but read from the list at
    // OK.
    Guarded([&] {
        QFont face = lDemo_->font();
        face.setFamily(cbFont_->currentText());
        lDemo_->setFont(face);
    });
}

void TfSty::bOkClick()
{
    Guarded([&] {
        if (eName_->text().isEmpty()) {
            ShowErrorBox("You must enter a style name.");
            return;
        }
        try {
            // Any other exception skips both reject() and accept(), so the window stays open with
            // the entries intact.
            host_.storeStyle(readFields(), State());
        } catch (const EStylesChangedElsewhere&) {
            // The style it was opened for may now be under another number:
            // the edits have nowhere safe to go.
            reject();
            // Passed on to Guarded after the window is closed as rejected; accept() is not
            // reached.
            throw;
        }
        accept();
    });
}

void TfSty::bCancelClick()
{
    // Nothing goes to the host. Element edits already made in State() are not rolled back here.
    Guarded([&] { reject(); });
}

} // namespace lanterna
