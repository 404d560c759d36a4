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

TEST(TCorelButton, FramedWhenDefaultOrFocusedAndNeverWhenDisabled)
{
    QWidget window;
    auto* button = new TCorelButton("OK", &window);
    auto* other = new TCorelButton("Cancel", &window);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    EXPECT_FALSE(button->framed());

    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    EXPECT_TRUE(button->framed());
    other->setFocus();
    EXPECT_FALSE(button->framed());

    button->setDefault(true);
    EXPECT_TRUE(button->framed());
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
    EXPECT_EQ(button.shortcut(), QKeySequence(Qt::ALT | Qt::Key_D));
}

} // namespace
} // namespace lanterna
