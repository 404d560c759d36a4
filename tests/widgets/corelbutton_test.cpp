/*
 * Checks how the button looks and how it reacts to keys and mouse. The relief is driven by enter
 * and leave events sent straight to the button, and by its down state. The frame depends on focus,
 * on being the default button and on being enabled, so those tests need an active window, without
 * which no widget gets the focus. Clicks are counted through the clicked signal.
 */
#include "widgets/corelbutton.h"

#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace lanterna {
namespace {

using Relief = TCorelButton::Relief;

TEST(TCorelButton, FlatUntilTheMouseIsOverItSunkenWhilePressed)
{
    TCorelButton button("&Convert");
    EXPECT_EQ(button.relief(), Relief::Flat);
    // The event is made by hand, so the result does not depend on where the real mouse pointer is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.relief(), Relief::Raised);
    button.setDown(true);
    EXPECT_EQ(button.relief(), Relief::Sunken);
    button.setDown(false);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.relief(), Relief::Flat);
}

struct EnterCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Zero means that the key must not press the button.
    int clicks;
};

class EnterOnAFocusedButton : public testing::TestWithParam<EnterCase> { };

TEST_P(EnterOnAFocusedButton, ClicksItAsSpaceDoes)
{
    QWidget window;
    auto* button = new TCorelButton("Add", &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QTest::keyClick(button, GetParam().key, GetParam().modifiers);
    // A click may follow the key only after further events, so the test polls for it. To show that
    // none comes, it has to wait a while, here 300 ms.
    if (GetParam().clicks > 0)
        EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == GetParam().clicks; }));
    else
        EXPECT_FALSE(QTest::qWaitFor([&] { return clicks > 0; }, 300));
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterOnAFocusedButton,
                         testing::Values(EnterCase{Qt::Key_Return, Qt::NoModifier, 1},
                                         EnterCase{Qt::Key_Enter, Qt::KeypadModifier, 1},
                                         EnterCase{Qt::Key_Space, Qt::NoModifier, 1},
                                         EnterCase{Qt::Key_Return, Qt::ControlModifier, 0}));

TEST(TCorelButton, FramedWhenDefaultOrFocusedAndNeverWhenDisabled)
{
    QWidget window;
    auto* button = new TCorelButton("OK", &window);
    auto* other = new TCorelButton("Cancel", &window);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus is parked on the other button first, so that neither focus nor default state can
    // account for a frame.
    other->setFocus();
    EXPECT_FALSE(button->framed());

    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    EXPECT_TRUE(button->framed());
    other->setFocus();
    EXPECT_FALSE(button->framed());

    button->setDefault(true);
    EXPECT_TRUE(button->framed());
    // The button is still the default here, so this shows that being disabled outweighs it.
    button->setEnabled(false);
    EXPECT_FALSE(button->framed());
    // Drawing a disabled default button must not trip over anything.
    EXPECT_FALSE(button->grab().isNull());
}

TEST(TCorelButton, ClicksAndTakesItsAcceleratorFromTheCaption)
{
    TCorelButton button("A&dd files...");
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // The letter after the ampersand gives the key: "A&dd files..." answers Alt+D.
    EXPECT_EQ(button.shortcut(), QKeySequence(Qt::ALT | Qt::Key_D));
}

} // namespace
} // namespace lanterna
