// The style editor dialog, headless, on a hive of the test process's own:
// what OK writes in each mode, what Cancel leaves alone, what the sample
// shows, the colour dialog, the size field and a failed load.
#include "whenmodal.h"
#include "widgets/colorpick.h"
#include "widgets/editor.h"
#include "widgets/shape.h"
#include "styles/store.h"
#include "styles/stylelist.h"
#include "widgets/stylewindow.h"
#include "support/boxes.h"
#include "support/registry_test_util.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

namespace lanterna::test {
namespace {

using detail::GetRawValue;
using detail::RawValue;
using detail::SubKeyNames;
using detail::ValueNames;
using E = StyleElement;

// The place of an element in the arrays ElementColor and ElementFlags.
int At(E element)
{
    return static_cast<int>(element);
}

// Stores through a style list of its own, as the main window does, and
// records the names of the styles it added.
class FakeHost : public StyleEditorHost {
public:
    // Loads the styles from the store right away, so the store must be complete before a host is
    // built; the fixture's SetUp sees to that.
    FakeHost(bool isNew, std::int32_t index)
        : isNew_(isNew)
        , index_(index)
    {
        list_.load();
        list_.select(index);
        list_.change();
    }
    bool isNewStyle() const override { return isNew_; }
    std::int32_t currentStyleIndex() const override { return index_; }
    // A new style goes through storeNew and has its name recorded; an edited one goes through
    // storeEdited and does not. An empty `added` after OK therefore tells that no style was
    // appended.
    void storeStyle(const StyleFields& fields, EditorState& state) override
    {
        if (isNew_) {
            list_.storeNew(fields, state);
            added.push_back(fields.name);
        } else {
            list_.storeEdited(fields, state);
        }
    }

    std::vector<std::string> added;

private:
    bool isNew_;
    std::int32_t index_;
    StyleList list_;
};

// Everything stored below `key`, sub-keys included, as "path|name" -> value.
void Dump(const std::string& key, const std::string& path, std::map<std::string, RawValue>& out)
{
    // The name was listed a moment ago, so its value is taken to exist and dereferenced without a
    // check.
    for (const auto& name : ValueNames(HKCU, key))
        out.emplace(path + "|" + name, *GetRawValue(HKCU, key, name));
    // Key and path grow by the same sub-key. The value "Bold" two levels down gets the name
    // "\Style_0\Comment|Bold".
    for (const auto& sub : SubKeyNames(HKCU, key))
        Dump(key + "\\" + sub, path + "\\" + sub, out);
}

// A snapshot to compare before and after an action. The path starts empty, so a value directly
// under the root is named like "|Styles".
std::map<std::string, RawValue> Store()
{
    std::map<std::string, RawValue> values;
    Dump(StyleKeyRoot, "", values);
    return values;
}

// A missing child is recorded as a failure but still returned as null, since ASSERT cannot be used
// in a function that returns a value. A caller that must stop there checks the result itself, as
// Click does.
template <class W>
W* Child(QWidget& parent, const char* name)
{
    W* child = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QColor Colour(std::int32_t bgr)
{
    return ToQColor(bgr);
}

// Gives the font database's own spelling of a family, found whatever the case, or "" where it is
// not installed. Tests compare with this result, so they hold on machines with and without the
// font.
std::string Installed(const QString& family)
{
    for (const QString& installed : QFontDatabase::families())
        if (installed.compare(family, Qt::CaseInsensitive) == 0)
            return installed.toStdString();
    return "";
}

// Each test runs on a store as the first start leaves it (style 0 "Default",
// "Styles" 1), reads every box instead of showing it, and answers the colour
// dialog itself.
class StyleEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Removed first, so that EnsureStyleStore finds nothing and builds the first-start store,
        // whatever an earlier test left.
        RegRemoveKey(HKCU, StyleKeyRoot);
        EnsureStyleStore();
        previousBoxes_ = SetBoxResponder([this](const BoxRequest& request) {
            boxes.push_back(request);
            return BoxAnswer::Ok;
        });
        // The answer is read when the dialog is asked for, so a test may set colorAnswer at any
        // time before its click. Each preset is kept to show which colour the dialog would have
        // opened on.
        previousColors_ = SetColorResponder([this](std::int32_t preset) {
            presets.push_back(preset);
            return colorAnswer;
        });
    }

    void TearDown() override
    {
        // Both responders hold a pointer to this fixture and must not outlive it, so the previous
        // ones are put back here.
        SetBoxResponder(previousBoxes_);
        SetColorResponder(previousColors_);
        RegRemoveKey(HKCU, StyleKeyRoot);
    }

    // A dialog shown and active, so focus and accelerators behave as on screen.
    std::unique_ptr<TfSty> Open(FakeHost& host)
    {
        auto dialog = std::make_unique<TfSty>(host, nullptr);
        dialog->show();
        dialog->activateWindow();
        // EXPECT and not ASSERT, because this function returns the dialog; the test goes on even
        // if the window never became active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return dialog;
    }

    // Clicks near the left end, where a check box has its box.
    static void Click(QWidget& dialog, const char* name)
    {
        QWidget* button = Child<QWidget>(dialog, name);
        ASSERT_NE(button, nullptr);
        // Halfway down the widget: for cBold, 17 pixels high, the point is (6, 8).
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    static void TypeName(QWidget& dialog, const QString& name)
    {
        auto* edit = Child<QLineEdit>(dialog, "eName");
        // Selecting the old text makes the typed name replace it instead of being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, name);
    }

    std::vector<BoxRequest> boxes;
    std::vector<std::int32_t> presets;
    // Empty stands for a cancelled colour dialog.
    std::optional<std::int32_t> colorAnswer;

private:
    BoxResponder previousBoxes_;
    ColorResponder previousColors_;
};

TEST_F(StyleEditorTest, NewWithThePresetsAndATypedNameStoresTheNextStyleAndAppendsIt)
{
    FakeHost host(true, 0);
    auto dialog = Open(host);
    EXPECT_EQ(dialog->windowTitle(), "New Style");
    EXPECT_EQ(Child<QLineEdit>(*dialog, "eName")->text(), "");
    EXPECT_EQ(Child<QSpinBox>(*dialog, "eSize")->text(), "3");
    // Empty where Courier New is not installed. The list then shows no text either, and the stored
    // font name is expected to be empty too.
    const std::string courier = Installed("Courier New");
    EXPECT_EQ(Child<QComboBox>(*dialog, "cbFont")->currentText().toStdString(), courier);

    TypeName(*dialog, "Evening");
    // The spy only counts signals sent after it was made, so it comes before the click.
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    Click(*dialog, "bOk");
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(host.added, std::vector<std::string>{"Evening"});
    // Style 0 exists already, so the new one takes index 1 and "Styles" goes from 1 to 2.
    EXPECT_EQ(StyleEditorState().EditedStyleKey, StyleKey(1));

    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 2);
    const std::string key = StyleKey(1);
    EXPECT_EQ(RegGetString(HKCU, key, "Name"), "Evening");
    EXPECT_EQ(RegGetString(HKCU, key, "Font Name"), courier);
    EXPECT_EQ(RegGetInteger(HKCU, key, "Font Size"), 3);
    // Apart from name and font, the new style holds exactly the built-in values.
    auto stored = Store();
    // Both maps start as the whole store and are then cut down to one style each: rfind(prefix, 0)
    // gives 0 only for a name that starts with the prefix.
    auto builtIn = stored;
    std::erase_if(stored, [](const auto& v) { return v.first.rfind("\\Style_1", 0) != 0; });
    std::erase_if(builtIn, [](const auto& v) { return v.first.rfind("\\Style_0", 0) != 0; });
    // The built-in style holds these three flags for Background, but a style stored by the editor
    // does not, so they are taken out before the sizes are compared.
    builtIn.erase("\\Style_0\\Background|Bold");
    builtIn.erase("\\Style_0\\Background|Italic");
    builtIn.erase("\\Style_0\\Background|Underline");
    ASSERT_EQ(stored.size(), builtIn.size());
    // The maps are sorted and the two prefixes have the same length, so equal entries stand at the
    // same place. substr(8) cuts off "\Style_1" or "\Style_0", leaving for instance "|Name" on
    // both sides.
    for (auto s = stored.begin(), b = builtIn.begin(); s != stored.end(); ++s, ++b) {
        EXPECT_EQ(s->first.substr(8), b->first.substr(8));
        if (s->first != "\\Style_1|Name" && s->first != "\\Style_1|Font Name")
            EXPECT_EQ(s->second, b->second) << s->first;
    }
}

TEST_F(StyleEditorTest, NewWithAnEmptyNameSaysSoAndWritesNothing)
{
    FakeHost host(true, 0);
    auto dialog = Open(host);
    // Taken after the dialog is open, so that a difference can only come from pressing OK.
    const auto before = Store();
    Click(*dialog, "bOk");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(boxes[0].title, "Lanterna !!");
    EXPECT_EQ(boxes[0].text, "You must enter a style name.");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Store(), before);
    EXPECT_TRUE(host.added.empty());
}

// Only an empty name is refused. Two spaces are neither trimmed nor reported, and are stored as
// two spaces.
TEST_F(StyleEditorTest, ANameOfSpacesIsTakenAsItIs)
{
    FakeHost host(true, 0);
    auto dialog = Open(host);
    TypeName(*dialog, "  ");
    Click(*dialog, "bOk");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(RegGetString(HKCU, StyleKey(1), "Name"), "  ");
    EXPECT_EQ(host.added, std::vector<std::string>{"  "});
}

// Cancel, Esc and the close box: each closes without writing.
class CancelTest : public StyleEditorTest,
                   public testing::WithParamInterface<std::function<void(TfSty&)>> { };

TEST_P(CancelTest, ClosesAndWritesNothing)
{
    FakeHost host(true, 0);
    auto dialog = Open(host);
    // The name and a flag of Comment are changed first, so that there is something a wrong write
    // could carry into the store.
    TypeName(*dialog, "Unsaved");
    Click(*dialog, "bComment");
    Click(*dialog, "cBold");
    const auto before = Store();
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    // The parameter does the closing; whichever way it takes, the dialog must send rejected()
    // exactly once.
    GetParam()(*dialog);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Store(), before);
    EXPECT_TRUE(host.added.empty());
    EXPECT_TRUE(boxes.empty());
}

// Esc is sent to the name field and to the font list because the key has to travel from the child
// up to the dialog, and either child could swallow it. close() takes the path of the window's
// close box, which QDialog turns into a reject.
INSTANTIATE_TEST_SUITE_P(
    Ways, CancelTest,
    testing::Values(
        [](TfSty& d) { QTest::mouseClick(Child<QWidget>(d, "bCancel"), Qt::LeftButton); },
        [](TfSty& d) { QTest::keyClick(Child<QWidget>(d, "eName"), Qt::Key_Escape); },
        [](TfSty& d) { QTest::keyClick(Child<QWidget>(d, "cbFont"), Qt::Key_Escape); },
        [](TfSty& d) { d.close(); }));

// A line edit passes Return on to its dialog, and QDialog then clicks its default button if it has
// one. The typed name is valid, so a default OK button would store the style here.
TEST_F(StyleEditorTest, EnterInTheNameFieldPressesNoButton)
{
    FakeHost host(true, 0);
    auto dialog = Open(host);
    TypeName(*dialog, "Typed");
    QTest::keyClick(Child<QWidget>(*dialog, "eName"), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(RegHasKey(HKCU, StyleKey(1)));
}

TEST_F(StyleEditorTest, EnterOnAFocusedButtonPressesItAndOkStaysNotDefault)
{
    FakeHost host(true, 0);
    auto dialog = Open(host);
    auto* ok = Child<QPushButton>(*dialog, "bOk");
    auto* cancel = Child<QPushButton>(*dialog, "bCancel");
    // Qt can make a dialog's push button the default by itself when the focus moves, so this is
    // checked again after Cancel had the focus.
    EXPECT_FALSE(ok->isDefault());
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }));
    EXPECT_FALSE(ok->isDefault());
    EXPECT_FALSE(RegHasKey(HKCU, StyleKey(1)));

    // The same host can serve a second dialog, since the cancelled one stored nothing and index 1
    // is still free.
    auto again = Open(host);
    TypeName(*again, "Entered");
    auto* okAgain = Child<QPushButton>(*again, "bOk");
    okAgain->setFocus();
    QTest::keyClick(okAgain, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return RegHasKey(HKCU, StyleKey(1)); }));
}

// Where "Tahoma" is not installed the list shows no face; the stored one is
// named in the empty list and kept on OK.
TEST_F(StyleEditorTest, EditOfStyleZeroWritesTheNewNameAndKeepsAFaceThatIsNotInstalled)
{
    const std::string tahoma = Installed("Tahoma");
    FakeHost host(false, 0);
    auto dialog = Open(host);
    EXPECT_EQ(dialog->windowTitle(), "Edit Style");
    EXPECT_EQ(StyleEditorState().EditedStyleKey, StyleKey(0));
    EXPECT_EQ(Child<QLineEdit>(*dialog, "eName")->text(), "Default");
    auto* font = Child<QComboBox>(*dialog, "cbFont");
    // With Tahoma installed, the list shows it and the placeholder is empty. Without it, `tahoma`
    // is "", the list has no current text and the placeholder names the stored face.
    EXPECT_EQ(font->currentText().toStdString(), tahoma);
    EXPECT_EQ(font->placeholderText(), tahoma.empty() ? "Tahoma" : "");
    EXPECT_EQ(Child<QSpinBox>(*dialog, "eSize")->text(), "3");

    auto before = Store();
    TypeName(*dialog, "Renamed");
    Click(*dialog, "bOk");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(host.added.empty());
    auto after = Store();
    EXPECT_EQ(RegGetString(HKCU, StyleKey(0), "Name"), "Renamed");
    EXPECT_EQ(RegGetString(HKCU, StyleKey(0), "Font Name"), tahoma.empty() ? "Tahoma" : tahoma);
    // Only the name may really change. The font name is left out as well, because OK may store it
    // in the installed font's spelling.
    before.erase("\\Style_0|Name");
    before.erase("\\Style_0|Font Name");
    after.erase("\\Style_0|Font Name");
    after.erase("\\Style_0|Name");
    EXPECT_EQ(after, before);
}

TEST_F(StyleEditorTest, EditSelectsTheStoredFaceWhateverItsCaseAndStoresTheListsSpelling)
{
    const std::string mono = Installed("DejaVu Sans Mono");
    // The face must really be installed, since the test is about finding it in the list; without
    // it the test fails instead of passing for nothing.
    ASSERT_NE(mono, "") << "this test needs DejaVu Sans Mono";
    // The same family in another case: the list has to find it all the same, and OK then replaces
    // this spelling with the list's own.
    RegPutString(HKCU, StyleKey(0), "Font Name", "dejavu SANS mono");
    FakeHost host(false, 0);
    auto dialog = Open(host);
    EXPECT_EQ(Child<QComboBox>(*dialog, "cbFont")->currentText().toStdString(), mono);
    EXPECT_EQ(Child<QLabel>(*dialog, "lDemo")->font().family().toStdString(), mono);
    Click(*dialog, "bOk");
    EXPECT_EQ(RegGetString(HKCU, StyleKey(0), "Font Name"), mono);
}

TEST_F(StyleEditorTest, EditOfASizeOfTwelveShowsSevenAndStoresSeven)
{
    // Above the field's highest value of 7. The field shows 7 as soon as the style is loaded, and
    // OK stores what is shown, even though nobody touched the field.
    RegPutInteger(HKCU, StyleKey(0), "Font Size", 12);
    FakeHost host(false, 0);
    auto dialog = Open(host);
    EXPECT_EQ(Child<QSpinBox>(*dialog, "eSize")->text(), "7");
    Click(*dialog, "bOk");
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(0), "Font Size"), 7);
}

// What the sample shows for an element of a new dialog: the boxes, the swatch,
// the sample's text colour and style on the Background colour.
struct ElementView {
    const char* button;
    E element;
    // `enabled` covers the three flag boxes together; the other three are the boxes' states and
    // also the sample's font style.
    bool enabled, bold, italic, underline;
    std::int32_t textColor;
};

class ElementViewTest : public StyleEditorTest, public testing::WithParamInterface<ElementView> { };

TEST_P(ElementViewTest, ShowsTheElementsValuesInTheBoxesSwatchAndSample)
{
    const ElementView& view = GetParam();
    FakeHost host(true, 0);
    auto dialog = Open(host);
    // This makes the next click a real change of element. For the bReserved case both clicks hit
    // the same button, so that case also shows that a second click leaves it checked.
    Click(*dialog, "bReserved"); // something else shown first
    Click(*dialog, view.button);
    EXPECT_EQ(StyleEditorState().CurrentElement, view.element);
    EXPECT_TRUE(Child<QToolButton>(*dialog, view.button)->isChecked());
    for (const char* box : {"cBold", "cItalic", "cUnder"})
        EXPECT_EQ(Child<QCheckBox>(*dialog, box)->isEnabled(), view.enabled) << box;
    EXPECT_EQ(Child<QCheckBox>(*dialog, "cBold")->isChecked(), view.bold);
    EXPECT_EQ(Child<QCheckBox>(*dialog, "cItalic")->isChecked(), view.italic);
    EXPECT_EQ(Child<QCheckBox>(*dialog, "cUnder")->isChecked(), view.underline);
    const auto& colors = StyleEditorState().ElementColor;
    // The swatch shows the colour of the element itself, while the shape behind the sample always
    // has the Background colour, white in a new style.
    EXPECT_EQ(Child<TShape>(*dialog, "shape")->brushColor(), Colour(colors[At(view.element)]));
    EXPECT_EQ(Child<TShape>(*dialog, "sDemo")->brushColor(), Colour(0xFFFFFF));
    auto* sample = Child<QLabel>(*dialog, "lDemo");
    EXPECT_EQ(sample->palette().color(QPalette::WindowText), Colour(view.textColor));
    EXPECT_EQ(sample->font().bold(), view.bold);
    EXPECT_EQ(sample->font().italic(), view.italic);
    EXPECT_EQ(sample->font().underline(), view.underline);
    // The sample keeps 16 pixels; the size field does not scale it.
    EXPECT_EQ(sample->font().pixelSize(), 16);
}

// Identifier and Background have no flags of their own, so their boxes are disabled. For
// Background the sample's text is 0x000000, the colour of Identifier: in its own 0xFFFFFF it could
// not be seen on the sample's background.
INSTANTIATE_TEST_SUITE_P(
    Elements, ElementViewTest,
    testing::Values(ElementView{"bIdentifier", E::Identifier, false, false, false, false, 0x000000},
                    ElementView{"bComment", E::Comment, true, false, true, false, 0x808080},
                    ElementView{"bReserved", E::Reserved, true, true, false, false, 0x800000},
                    ElementView{"bBack", E::Background, false, false, false, false, 0x000000},
                    ElementView{"bAssembler", E::Assembler, true, false, false, false, 0x008000}));

TEST_F(StyleEditorTest, TheFlagBoxesChangeTheCurrentElementAndTheSampleAtOnce)
{
    FakeHost host(true, 0);
    auto dialog = Open(host);
    // Comment starts italic only. One click on each box turns bold and underline on and italic
    // off, so both directions are covered.
    Click(*dialog, "bComment");
    Click(*dialog, "cBold");
    Click(*dialog, "cUnder");
    Click(*dialog, "cItalic");
    const int comment = At(E::Comment);
    EXPECT_TRUE(StyleEditorState().ElementFlags[comment].has(FontFlag::Bold));
    EXPECT_FALSE(StyleEditorState().ElementFlags[comment].has(FontFlag::Italic));
    EXPECT_TRUE(StyleEditorState().ElementFlags[comment].has(FontFlag::Underline));
    const QFont sample = Child<QLabel>(*dialog, "lDemo")->font();
    EXPECT_TRUE(sample.bold());
    EXPECT_FALSE(sample.italic());
    EXPECT_TRUE(sample.underline());

    TypeName(*dialog, "Flags");
    Click(*dialog, "bOk");
    // The flags are kept per element in a sub-key of the style, as the integers 1 and 0.
    const std::string key = StyleKey(1) + "\\Comment";
    EXPECT_EQ(RegGetInteger(HKCU, key, "Bold"), 1);
    EXPECT_EQ(RegGetInteger(HKCU, key, "Italic"), 0);
    EXPECT_EQ(RegGetInteger(HKCU, key, "Underline"), 1);
}

TEST_F(StyleEditorTest, TheElementButtonsAnswerTheirAccelerators)
{
    FakeHost host(true, 0);
    auto dialog = Open(host);
    // The letters come from the captions: "&Identifier" answers Alt+I, and "S&tring" answers Alt+T
    // because "&Symbol" already has the S.
    QTest::keyClick(dialog.get(), Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(StyleEditorState().CurrentElement, E::Identifier);
    QTest::keyClick(dialog.get(), Qt::Key_T, Qt::AltModifier);
    QTRY_COMPARE(StyleEditorState().CurrentElement, E::String);
    EXPECT_TRUE(Child<QToolButton>(*dialog, "bString")->isChecked());
}

// The colour dialog opens on the element's colour; a choice goes to the
// element, the swatch and the sample, a cancel changes nothing.
struct ColorCase {
    const char* button;
    E element;
    // Empty when the user cancels the colour dialog.
    std::optional<std::int32_t> answer;
};

class ColorTest : public StyleEditorTest, public testing::WithParamInterface<ColorCase> { };

TEST_P(ColorTest, FollowsTheAnswerOfTheColourDialog)
{
    const ColorCase& c = GetParam();
    FakeHost host(true, 0);
    auto dialog = Open(host);
    Click(*dialog, c.button);
    // A copy, because the editor changes the shared state in place; a reference would show the new
    // colours and make the comparison below worthless.
    const EditorState before = StyleEditorState();
    const std::int32_t old = before.ElementColor[At(c.element)];
    // Set before the click, since the responder answers while the click is being handled.
    colorAnswer = c.answer;
    Click(*dialog, "bColor");

    // One entry: the dialog was asked for once, with the element's old colour as its preset.
    EXPECT_EQ(presets, std::vector<std::int32_t>{old});
    // After a cancel the old colour is expected everywhere, so one set of checks serves both kinds
    // of answer.
    const std::int32_t now = c.answer.value_or(old);
    const auto& colors = StyleEditorState().ElementColor;
    EXPECT_EQ(colors[At(c.element)], now);
    for (int e = 0; e < StyleElementCount; ++e)
        if (e != At(c.element))
            EXPECT_EQ(colors[e], before.ElementColor[e]) << e;
    EXPECT_EQ(Child<TShape>(*dialog, "shape")->brushColor(), Colour(now));
    EXPECT_EQ(Child<TShape>(*dialog, "sDemo")->brushColor(), Colour(colors[At(E::Background)]));
    // Choosing 0x123456 for Background recolours the swatch and the sample's ground, while the
    // text keeps the colour of Identifier. For any other element the text itself takes the new
    // colour.
    EXPECT_EQ(Child<QLabel>(*dialog, "lDemo")->palette().color(QPalette::WindowText),
              Colour(colors[At(c.element == E::Background ? E::Identifier : c.element)]));
}

INSTANTIATE_TEST_SUITE_P(Answers, ColorTest,
                         testing::Values(ColorCase{"bBack", E::Background, 0x123456},
                                         ColorCase{"bBack", E::Background, std::nullopt},
                                         ColorCase{"bIdentifier", E::Identifier, 0x00FF00},
                                         ColorCase{"bNumber", E::Number, 0x0A0B0C},
                                         ColorCase{"bNumber", E::Number, std::nullopt}));

TEST_F(StyleEditorTest, ChoosingAFaceChangesTheSampleOnly)
{
    FakeHost host(true, 0);
    auto dialog = Open(host);
    auto* font = Child<QComboBox>(*dialog, "cbFont");
    font->setFocus();
    // Moves to the next face in the list, or to the first one if none was current; index -1
    // afterwards would mean that the list is empty.
    QTest::keyClick(font, Qt::Key_Down);
    ASSERT_GE(font->currentIndex(), 0);
    EXPECT_EQ(Child<QLabel>(*dialog, "lDemo")->font().family(), font->currentText());
    EXPECT_EQ(Child<QLabel>(*dialog, "lDemo")->font().pixelSize(), 16);
    TypeName(*dialog, "Face");
    Click(*dialog, "bOk");
    EXPECT_EQ(QString::fromStdString(RegGetString(HKCU, StyleKey(1), "Font Name")),
              font->currentText());
}

// A typed size is put right when the focus leaves the field; OK stores that.
struct TypedSize {
    // What is typed, what the field shows once the focus has left, and what OK then stores.
    const char* typed;
    const char* shown;
    std::int32_t stored;
};

class TypedSizeTest : public StyleEditorTest, public testing::WithParamInterface<TypedSize> { };

TEST_P(TypedSizeTest, IsClampedWhenTheFocusLeavesAndStoredSo)
{
    FakeHost host(false, 0);
    auto dialog = Open(host);
    auto* size = Child<QSpinBox>(*dialog, "eSize");
    size->setFocus();
    // The text is put right when the focus leaves, so the field must really have the focus before
    // anything is typed.
    QTRY_VERIFY(size->hasFocus());
    size->selectAll();
    // Clears the field by a key press, so that the case with nothing to type leaves an empty field
    // and not the old size.
    QTest::keyClick(size, Qt::Key_Backspace);
    QTest::keyClicks(size, GetParam().typed);
    QTest::keyClick(size, Qt::Key_Tab); // on to bColor
    QTRY_VERIFY(!size->hasFocus());
    EXPECT_EQ(size->text(), GetParam().shown);
    Click(*dialog, "bOk");
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(0), "Font Size"), GetParam().stored);
}

// Too large a number goes to the upper limit, 9 to 7, and too small a one to the lower, -2 to 0.
// An empty text counts as 0, and so does "3.5": it is not cut down to 3.
INSTANTIATE_TEST_SUITE_P(Texts, TypedSizeTest,
                         testing::Values(TypedSize{"9", "7", 7}, TypedSize{"", "0", 0},
                                         TypedSize{"5", "5", 5}, TypedSize{"-2", "0", 0},
                                         TypedSize{"3.5", "0", 0}));

TEST_F(StyleEditorTest, TheSizeFieldRefusesLettersAndOkTakesATextStillBeingTyped)
{
    FakeHost host(false, 0);
    auto dialog = Open(host);
    auto* size = Child<QSpinBox>(*dialog, "eSize");
    size->setFocus();
    QTRY_VERIFY(size->hasFocus());
    size->selectAll();
    // The "x" is refused as it is typed, but "12" is let in although it is above 7. The text stays
    // so until OK, which stores 7.
    QTest::keyClicks(size, "x12");
    EXPECT_EQ(size->text(), "12");
    Click(*dialog, "bOk");
    EXPECT_EQ(RegGetInteger(HKCU, StyleKey(0), "Font Size"), 7);
}

TEST_F(StyleEditorTest, ValueMissingWhileEditLoadsIsReportedAndTheDialogOpensHalfFilled)
{
    // "Bold" of Comment is gone: everything before it loads, nothing after.
    RegRemoveKey(HKCU, StyleKey(0) + "\\Comment");
    // Only the colour is put back, so loading Comment gets its colour and then stops at "Bold".
    RegPutInteger(HKCU, StyleKey(0) + "\\Comment", "Color", 0x0F0F0F);
    // The state is shared and outlives the dialog, so it can be prepared here and read again after
    // the dialog has closed.
    EditorState& state = StyleEditorState();
    // A marker in every element: where it is still found afterwards, the load never got that far.
    state.ElementColor.fill(0x0BADBAD);
    state.CurrentElement = E::Number;

    FakeHost host(false, 0);
    bool sawDialog = false;
    // Arranged before RunStyleEditor, which does not return until the dialog is closed; the checks
    // have to run from inside its event loop.
    WhenModal<TfSty>([&](TfSty& shown) {
        TfSty* dialog = &shown;
        sawDialog = dialog->isVisible();
        EXPECT_EQ(dialog->windowTitle(), "Edit Style");
        EXPECT_EQ(Child<QLineEdit>(*dialog, "eName")->text(), "Default");
        EXPECT_EQ(Child<QSpinBox>(*dialog, "eSize")->text(), "3");
        EXPECT_EQ(Child<QComboBox>(*dialog, "cbFont")->placeholderText(),
                  Installed("Tahoma").empty() ? "Tahoma" : "");
        // No element was shown: the swatch and sample are as built.
        EXPECT_EQ(Child<TShape>(*dialog, "shape")->brushColor(), QColor(Qt::white));
        EXPECT_TRUE(Child<QToolButton>(*dialog, "bBack")->isChecked());
        // Ends the modal dialog, without which RunStyleEditor would never return.
        dialog->reject();
    });
    RunStyleEditor(host, nullptr);

    EXPECT_TRUE(sawDialog);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Report);
    EXPECT_EQ(boxes[0].title, "Lanterna");
    EXPECT_EQ(boxes[0].text, "Failed to get data for 'Bold'");
    EXPECT_EQ(state.EditedStyleKey, StyleKey(0));
    // With the load broken off, no element is selected, so the value set above survives.
    EXPECT_EQ(state.CurrentElement, E::Number);
    // The colours show how far the load came: Background and the colour of Comment were read,
    // Reserved still holds the marker.
    EXPECT_EQ(state.ElementColor[At(E::Background)], 0xFFFFFF);
    EXPECT_EQ(state.ElementColor[At(E::Comment)], 0x0F0F0F);
    EXPECT_EQ(state.ElementColor[At(E::Reserved)], 0x0BADBAD);
}

TEST_F(StyleEditorTest, EveryOpeningBuildsAFreshDialogOverABlockedOwner)
{
    QWidget owner;
    owner.show();
    FakeHost host(true, 0);
    std::vector<QString> namesSeen;
    std::vector<QString> sizesSeen;
    int openings = 0;
    // Kept in a variable because it is handed over anew before each of the two openings.
    const std::function<void(TfSty&)> answer = [&](TfSty& shown) {
        TfSty* dialog = &shown;
        ++openings;
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->parentWidget(), &owner);
        EXPECT_EQ(owner.findChildren<TfSty*>().size(), 1);
        namesSeen.push_back(Child<QLineEdit>(*dialog, "eName")->text());
        sizesSeen.push_back(Child<QSpinBox>(*dialog, "eSize")->text());
        // These edits are left behind on purpose: a dialog that was reused would show "left
        // behind" and 6 at the second opening instead of an empty name and 3.
        TypeName(*dialog, "left behind");
        Child<QSpinBox>(*dialog, "eSize")->setValue(6);
        Click(*dialog, "bCancel");
    };
    for (int i = 0; i < 2; ++i) {
        WhenModal<TfSty>(answer);
        RunStyleEditor(host, &owner);
        // The dialog must be gone when RunStyleEditor returns, or closed ones would pile up under
        // the owner.
        EXPECT_TRUE(owner.findChildren<TfSty*>().empty());
    }
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(namesSeen, (std::vector<QString>{"", ""}));
    EXPECT_EQ(sizesSeen, (std::vector<QString>{"3", "3"}));
}

TEST_F(StyleEditorTest, TheLayoutIsAsDesigned)
{
    FakeHost host(true, 0);
    auto dialog = Open(host);
    EXPECT_EQ(dialog->size(), QSize(281, 368));
    // Equal limits mean that the user cannot resize the dialog.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    // geometry() is relative to the parent widget, so what sits in a group box is measured from
    // that box: cbFont at (40, 24) is not 24 pixels from the top of the dialog.
    const std::vector<std::pair<const char*, QRect>> places{
        {"eName", {48, 8, 225, 21}},       {"GroupBox2", {8, 40, 265, 97}},
        {"cbFont", {40, 24, 217, 21}},     {"eSize", {40, 56, 41, 22}},
        {"GroupBox1", {8, 148, 265, 181}}, {"bBack", {8, 24, 97, 19}},
        {"bIdentifier", {8, 78, 97, 19}},  {"bAssembler", {8, 150, 97, 19}},
        {"Bevel1", {115, 24, 3, 145}},     {"bColor", {126, 24, 75, 23}},
        {"shape", {208, 24, 47, 23}},      {"cBold", {126, 56, 97, 17}},
        {"cItalic", {126, 80, 97, 17}},    {"cUnder", {126, 104, 97, 17}},
        {"sDemo", {126, 129, 128, 39}},    {"lDemo", {131, 138, 118, 21}},
        {"bOk", {199, 338, 75, 23}},       {"bCancel", {8, 338, 75, 23}}};
    for (const auto& [name, place] : places)
        EXPECT_EQ(Child<QWidget>(*dialog, name)->geometry(), place) << name;
    // Labels size themselves to their text in whichever face stands in.
    const std::vector<std::pair<const char*, QPoint>> labels{
        {"Label2", {8, 8}}, {"Label1", {8, 24}}, {"Label3", {8, 56}}, {"Label4", {88, 56}}};
    for (const auto& [name, place] : labels) {
        auto* label = Child<QLabel>(*dialog, name);
        EXPECT_EQ(label->pos(), place) << name;
        EXPECT_EQ(label->size(), label->sizeHint()) << name;
    }
    // The "&" marks the accelerator letter and is part of the text compared, so a moved
    // accelerator fails here too.
    const std::vector<std::pair<const char*, const char*>> captions{{"bBack", "&Background"},
                                                                    {"bComment", "&Comment"},
                                                                    {"bReserved", "&Reserved"},
                                                                    {"bIdentifier", "&Identifier"},
                                                                    {"bSymbol", "&Symbol"},
                                                                    {"bString", "S&tring"},
                                                                    {"bNumber", "&Number"},
                                                                    {"bAssembler", "&Assembler"},
                                                                    {"bColor", "Color..."},
                                                                    {"cBold", "Bold"},
                                                                    {"cItalic", "Italic"},
                                                                    {"cUnder", "Underline"},
                                                                    {"bOk", "OK"},
                                                                    {"bCancel", "Cancel"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(Child<QAbstractButton>(*dialog, name)->text(), caption) << name;
    EXPECT_EQ(Child<QGroupBox>(*dialog, "GroupBox1")->title(), "Colors");
    EXPECT_EQ(Child<QGroupBox>(*dialog, "GroupBox2")->title(), "Font");
    EXPECT_EQ(Child<QLabel>(*dialog, "Label4")->text(), "(Html type)");
    EXPECT_EQ(Child<QLabel>(*dialog, "lDemo")->text(), "Little test");
    EXPECT_FALSE(Child<QPushButton>(*dialog, "bOk")->isDefault());
    EXPECT_TRUE(Child<QWidget>(*dialog, "eName")->hasFocus());
}

TEST_F(StyleEditorTest, TabGoesThroughTheFieldsInOrderAndSkipsTheElementButtons)
{
    FakeHost host(true, 0);
    auto dialog = Open(host);
    Click(*dialog, "bComment"); // the flag boxes are disabled for Background
    // The list begins with eName, which keeps the focus through the click on bComment, and ends
    // with it again to show that Tab wraps round from Cancel.
    const std::vector<QString> expected{"eName",   "cbFont", "eSize", "bColor",  "cBold",
                                        "cItalic", "cUnder", "bOk",   "bCancel", "eName"};
    std::vector<QString> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The spin field's focus sits in its inner line edit.
        if (qobject_cast<QSpinBox*>(focus->parentWidget()))
            focus = focus->parentWidget();
        // Recorded before Tab is pressed, so the first entry is the widget that had the focus at
        // the start.
        visited.push_back(focus->objectName());
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(visited, expected);
}

} // namespace
} // namespace lanterna::test
