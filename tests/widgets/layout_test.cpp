// The main window as it opens: start-up, places, captions, hints, keys.
#include "mainwindow_fixture.h"

#include "widgets/corelbutton.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QTest>

#include <functional>

namespace lanterna::test {
namespace {

TEST_F(MainWindowTest, FirstRunCreatesTheBuiltInStyleAndShowsTheStartPage)
{
    TfPri& fPri = Open();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Styles()->count(), 1);
    EXPECT_EQ(Styles()->currentText(), "Default");
    EXPECT_EQ(fPri.styleIndex(), 0);
    // The built-in style is stored in the registry and not just listed: one style, with index 0 as
    // the last used.
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "LastStyle"), 0);
    EXPECT_EQ(RegGetInteger(HKCU, StyleKeyRoot, "Styles"), 1);
    EXPECT_EQ(fPri.startPagePath(), folder.file("default.htm"));
    EXPECT_NE(ReadFileBytes(fPri.startPagePath()).find("<HTML>"), std::string::npos);
    EXPECT_EQ(Preview()->pagePath().toStdString(), fPri.startPagePath());
    EXPECT_EQ(SizeLabel("lPasSize"), "0");
    EXPECT_EQ(SizeLabel("lHtmSize"), "0");
    EXPECT_TRUE(Find<QCheckBox>("cColor")->isChecked());
    EXPECT_EQ(List()->count(), 0);
}

TEST_F(MainWindowTest, AnExistingStartPageIsShownAsItIs)
{
    // Written before Open(), so start-up finds a page there and must leave its bytes alone.
    WriteFileBytes(folder.file("default.htm"), "<P>mine</P>");
    Open();
    EXPECT_EQ(ReadFileBytes(folder.file("default.htm")), "<P>mine</P>");
    EXPECT_TRUE(Preview()->toPlainText().contains("mine"));
}

TEST_F(MainWindowTest, AStartPageThatCannotBeWrittenIsReportedAndStartUpGoesOn)
{
    // A directory under the page's name makes opening it for writing fail with EISDIR, even for
    // root, whom a read-only folder would not stop.
    std::filesystem::create_directory(folder.path() / "default.htm");
    TfPri& fPri = Open();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, BoxKind::Report);
    EXPECT_EQ(boxes[0].title, "Lanterna");
    EXPECT_EQ(boxes[0].text, "Cannot create file " + folder.file("default.htm") + ": "
                                 + std::strerror(EISDIR) + ".");
    EXPECT_EQ(Preview()->loadCount(), 0);
    // The styles were loaded before the failing step.
    EXPECT_EQ(fPri.styleIndex(), 0);
    // The start page's path is known all the same: a refresh with nothing to
    // show shows the note about it, not whatever was shown before.
    EXPECT_EQ(fPri.startPagePath(), folder.file("default.htm"));
    // With an empty list this button removes nothing yet still refreshes, which makes the preview
    // try the start page. The directory is still in its place, so the note appears.
    ButtonNamed("bClear")->click();
    EXPECT_EQ(Preview()->pagePath(), QString::fromStdString(folder.file("default.htm")));
    EXPECT_TRUE(Preview()->toPlainText().contains("cannot be shown"))
        << Preview()->toPlainText().toStdString();
}

TEST_F(MainWindowTest, ControlsSitAtTheirPlacesWithTheirCaptionsAndHints)
{
    TfPri& fPri = Open();
    EXPECT_EQ(fPri.windowTitle(), "Lanterna by Vestrand");
    EXPECT_EQ(fPri.size(), QSize(532, 371));
    EXPECT_EQ(fPri.minimumSize(), QSize(532, 371));
    // Places are x, y, width and height within the parent widget, so those under different parents
    // cannot be compared. An & marks the next letter as the accelerator: "A&dd files..." answers
    // to Alt+D.
    const struct {
        const char* name;
        QRect place;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {"bAdd", {8, 10, 75, 23}, "A&dd files...", "Select files to add"},
        {"bClear", {88, 10, 75, 23}, "Clear &files", "Clear all selected files"},
        {"bConvert", {190, 10, 75, 23}, "&Convert", "Convert only selected file"},
        {"bConvertAll", {270, 10, 75, 23}, "Convert &All", "Convert all files"},
        {"CorelButton4", {445, 10, 75, 23}, "About...", "About Lanterna"},
        {"CorelButton1", {8, 69, 41, 23}, "&New...", "New style"},
        {"CorelButton3", {64, 69, 41, 23}, "&Edit...", "Edit selected style"},
        {"CorelButton2", {120, 69, 41, 23}, "Dele&te", "Ask to delete selected style"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        auto* button = Find<TCorelButton>(b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), b.place);
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->toolTip(), b.hint);
    }
    const struct {
        const char* name;
        QRect place;
    } others[] = {
        {"lFiles", {8, 56, 337, 81}}, {"GroupBox1", {352, 40, 169, 97}},
        {"cColor", {8, 19, 153, 17}}, {"cb", {8, 41, 153, 21}},
        {"Bevel1", {8, 144, 514, 3}}, {"Panel2", {8, 152, 514, 209}},
        {"wb", {2, 2, 510, 205}},     {"Panel1", {0, 0, 532, 371}},
    };
    for (const auto& o : others) {
        SCOPED_TRACE(o.name);
        auto* control = Find<QWidget>(o.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), o.place);
        EXPECT_TRUE(control->toolTip().isEmpty());
    }
    const struct {
        const char* name;
        QPoint place;
        const char* text;
    } labels[] = {
        {"Label1", {9, 37}, "Pascal file size:"},
        {"lPasSize", {89, 37}, "0"},
        {"Label2", {193, 37}, "Html file size:"},
        {"lHtmSize", {265, 37}, "0"},
    };
    for (const auto& l : labels) {
        SCOPED_TRACE(l.name);
        auto* label = Find<QLabel>(l.name);
        EXPECT_EQ(label->pos(), l.place);
        EXPECT_EQ(label->text(), l.text);
        EXPECT_TRUE(label->toolTip().isEmpty());
    }
    EXPECT_EQ(Find<QLabel>("lPasSize")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(Find<QLabel>("lHtmSize")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(Find<QGroupBox>("GroupBox1")->title(), "Style");
    EXPECT_EQ(Find<QCheckBox>("cColor")->text(), "Font color and Font styles");
    EXPECT_EQ(Find<QWidget>("wb")->focusPolicy(), Qt::NoFocus);
}

// How many of the pixels drawn for `widget` are clearly blue.
int BluePixels(QWidget& widget)
{
    const QImage drawn = widget.grab().toImage();
    int blue = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            // Pure blue (0, 0, 255) passes. White also has blue 255 but fails on red and green,
            // and so does a glyph edge half blended with white, about (127, 127, 255). The count
            // is good for telling some from none, not for measuring the text.
            if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
                ++blue;
        }
    }
    return blue;
}

TEST_F(MainWindowTest, TheSizesAreDrawnInBlueAndTheirCaptionsAreNot)
{
    TfPri& fPri = Open();
    fPri.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fPri));
    // A palette set to blue does not prove that the text is drawn so, hence the look at the
    // pixels. Both labels show just "0" here, so any count above none will do.
    EXPECT_GT(BluePixels(*Find<QLabel>("lPasSize")), 0);
    EXPECT_GT(BluePixels(*Find<QLabel>("lHtmSize")), 0);
    EXPECT_EQ(BluePixels(*Find<QLabel>("Label1")), 0);
    EXPECT_EQ(BluePixels(*Find<QLabel>("Label2")), 0);
}

TEST_F(MainWindowTest, OnlyTheLineThePreviewAndTheAboutButtonFollowTheSize)
{
    TfPri& fPri = Open();
    const char* fixed[] = {"bAdd",   "bClear",    "bConvert", "bConvertAll",
                           "lFiles", "GroupBox1", "cb"};
    std::vector<QRect> before;
    for (const char* name : fixed)
        before.push_back(Find<QWidget>(name)->geometry());

    fPri.show();
    fPri.resize(800, 600);
    // The window grows by 268 (800 - 532) and 229 (600 - 371). Panel2 takes both: 514 + 268 = 782
    // and 209 + 229 = 438. The line only gets wider, and the About button keeps its size and moves
    // right, 445 + 268 = 713. The wait lets pending events be handled, as the new layout may come
    // after resize() returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find<QWidget>("Panel2")->width() == 782; }));
    EXPECT_EQ(Find<QWidget>("Bevel1")->geometry(), QRect(8, 144, 782, 3));
    EXPECT_EQ(Find<QWidget>("Panel2")->geometry(), QRect(8, 152, 782, 438));
    EXPECT_EQ(Find<QWidget>("wb")->geometry(), QRect(2, 2, 778, 434));
    EXPECT_EQ(Find<QWidget>("CorelButton4")->geometry(), QRect(713, 10, 75, 23));
    for (std::size_t i = 0; i < std::size(fixed); ++i)
        EXPECT_EQ(Find<QWidget>(fixed[i])->geometry(), before[i]) << fixed[i];

    // This is below the minimum size, so the window stops at 532 by 371 and the About button is
    // back at 445.
    fPri.resize(300, 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fPri.size() == QSize(532, 371); }));
    EXPECT_EQ(Find<QWidget>("CorelButton4")->geometry(), QRect(445, 10, 75, 23));
}

TEST_F(MainWindowTest, TabVisitsTheControlsInOrderAndNeverThePreview)
{
    TfPri& fPri = Open();
    // The order is not that of the places: bClear sits next to bAdd but comes after the list.
    const std::vector<std::string> order{
        "bAdd", "bConvert",     "bConvertAll",  "lFiles",       "bClear",      "cColor",
        "cb",   "CorelButton1", "CorelButton3", "CorelButton2", "CorelButton4"};
    QWidget* control = Find<QWidget>("bAdd");
    for (std::size_t i = 1; i < order.size(); ++i) {
        control = control->nextInFocusChain();
        // The focus chain is a ring that also holds widgets without a focus policy, such as the
        // preview, so these are passed over. As bAdd takes focus, the loop ends even after a full
        // turn.
        while (control->focusPolicy() == Qt::NoFocus)
            control = control->nextInFocusChain();
        EXPECT_EQ(control->objectName().toStdString(), order[i]);
    }
    EXPECT_EQ(fPri.findChild<QWidget*>("wb")->focusPolicy(), Qt::NoFocus);
}

// A button pressed by its accelerator clicks a moment later, as it shows
// itself pressed first; so each check waits for the click's effect.
class AcceleratorTest : public MainWindowTest {
protected:
    void ShowActive()
    {
        window->show();
        // Qt matches accelerators in the active window, so a key sent before it is active could be
        // lost.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Sends the key to the window, then runs the event loop until `effect` holds, or gives false
    // when the wait times out. `effect` is called repeatedly, so it should only look and change
    // nothing.
    bool AltGives(Qt::Key key, const std::function<bool()>& effect)
    {
        QTest::keyClick(window.get(), key, Qt::AltModifier);
        return QTest::qWaitFor(effect);
    }
};

TEST_F(AcceleratorTest, EnterOnAFocusedButtonPressesIt)
{
    Open();
    ShowActive();
    ButtonNamed("bAdd")->setFocus();
    QTest::keyClick(ButtonNamed("bAdd"), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogsShown == 1; }));
    // With nothing listed, Convert answers with a message box, and that box is the sign that the
    // button was pressed.
    ButtonNamed("bConvert")->setFocus();
    QTest::keyClick(ButtonNamed("bConvert"), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.size() == 1; }));
}

TEST_F(AcceleratorTest, AltLettersPressTheirButtons)
{
    Open();
    ShowActive();
    EXPECT_TRUE(AltGives(Qt::Key_D, [&] { return dialogsShown == 1; }));
    // The counts add up through the test, so each check relies on those before it: C brings the
    // first box, A the second and T the third.
    EXPECT_TRUE(AltGives(Qt::Key_C, [&] { return boxes.size() == 1; }));
    EXPECT_TRUE(AltGives(Qt::Key_A, [&] { return boxes.size() == 2; }));
    EXPECT_TRUE(AltGives(Qt::Key_T, [&] { return boxes.size() == 3; }));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Add one or more files to convert.",
                                                    "Add one or more files to convert.",
                                                    "Impossible to delete de default style."}));
    // Added only now, since both convert messages need an empty list. The row must be selected, as
    // Clear leaves unselected entries alone.
    Add({Source("a.pas")});
    List()->item(0)->setSelected(true);
    EXPECT_TRUE(AltGives(Qt::Key_F, [&] { return List()->count() == 0; }));
}

TEST_F(AcceleratorTest, AltNAndAltEReachNewAndEdit)
{
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 2);
    defaultstyle(0);
    // Style 1's name is no text, so the list stops short and New refuses.
    RegPutInteger(HKCU, StyleKey(1), "Name", 3);
    Open();
    ShowActive();
    // Drops whatever opening the window reported, so that the one box counted next is the one the
    // key brings up.
    boxes.clear();
    EXPECT_TRUE(AltGives(Qt::Key_N, [&] { return boxes.size() == 1; }));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{ListIncompleteMessage});

    // The second half starts from an empty key. With one style, 0 is the only valid index, so
    // LastStyle 3 selects none and Edit has nothing to work on. The values must be stored before
    // Open() for the new window to start from them.
    RegRemoveKey(HKCU, StyleKeyRoot);
    RegPutInteger(HKCU, StyleKeyRoot, "Styles", 1);
    RegPutInteger(HKCU, StyleKeyRoot, "LastStyle", 3);
    defaultstyle(0);
    Open();
    ShowActive();
    boxes.clear();
    EXPECT_TRUE(AltGives(Qt::Key_E, [&] { return boxes.size() == 1; }));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Select the style to edit first."});
}

} // namespace
} // namespace lanterna::test
