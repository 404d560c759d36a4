// The about box closes on Esc and OK, and on nothing else.
#include "fakeviews.h"
#include "shell/aboutpresenter.h"

#include <gtest/gtest.h>

namespace lanterna::test {
namespace {

TEST(AboutPresenter, EscAndOkCloseTheBoxOtherCharactersAreLeftAlone)
{
    FakeAboutView view;
    AboutPresenter presenter(view);
    EXPECT_FALSE(presenter.FormKeyPress('\r'));
    EXPECT_FALSE(presenter.FormKeyPress('a'));
    EXPECT_EQ(view.closings, 0);
    EXPECT_TRUE(presenter.FormKeyPress(27));
    EXPECT_EQ(view.closings, 1);
    presenter.CorelButton1Click();
    EXPECT_EQ(view.closings, 2);
}

} // namespace
} // namespace lanterna::test
