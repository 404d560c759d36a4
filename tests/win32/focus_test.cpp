// The focus under Wine: a modal window hands the focus back, when it closes,
// to the control of the main window that had it when it opened.
#include "fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace lanterna::test {
namespace {

using Focus = Win32WindowTest;

struct Opening {
    const char* how;
    const char* startsOn;  // the control with the focus before
    const char* returnsTo; // the control that opened the window
    std::function<void()> open;
    std::function<void(win32::Form&)> close;
};

TEST_F(Focus, AModalWindowGivesTheFocusBackToTheControlThatHadIt)
{
    Open();
    const std::vector<Opening> openings{
        {"the about box by its button", "CorelButton4", "CorelButton4",
         [this] { Click("CorelButton4"); }, [](win32::Form& box) { Click(box, "CorelButton1"); }},
        {"the editor by its button", "CorelButton3", "CorelButton3",
         [this] { Click("CorelButton3"); }, [](win32::Form& editor) { Click(editor, "bCancel"); }},
        // Alt+E clicks the button, which takes the focus as a click does.
        {"the editor by Alt+E from the list", "lFiles", "CorelButton3",
         [this] {
             const int before = modalsShown;
             PressAlt(GetFocus(), 'E', [&] { return modalsShown == before + 1; });
         },
         [](win32::Form& editor) {
             PostMessageA(editor.control("eName"), WM_KEYDOWN, VK_ESCAPE, 1);
         }},
    };
    for (const Opening& opening : openings) {
        SetFocus(Control(opening.startsOn));
        ASSERT_EQ(GetFocus(), Control(opening.startsOn)) << opening.how;
        HWND had = Control(opening.returnsTo);
        bool focusLeft = false;
        workModal = [&](win32::Form& modal) {
            focusLeft = GetFocus() != had;
            opening.close(modal);
        };
        const int before = modalsShown;
        opening.open();
        EXPECT_EQ(modalsShown, before + 1) << opening.how;
        EXPECT_TRUE(focusLeft) << opening.how;
        EXPECT_EQ(GetFocus(), had)
            << opening.how << ": the focus is on " << win32::WindowText(GetFocus());
    }
}

} // namespace
} // namespace lanterna::test
