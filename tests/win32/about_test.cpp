// The about box under Wine: a fresh modal box at every opening, with its
// picture, closed by Esc, Enter and OK.
#include "fixture.h"

#include "win32/aboutbox.h"
#include "shell/aboutpicture.h"

namespace lanterna::test {
namespace {

using AboutBox = Win32WindowTest;

// One way of ending the box. `how` names the way in failure messages, and `close` gives the input
// to the box while it is open.
struct Closing {
    const char* how;
    std::function<void(win32::Form&)> close;
};

TEST_F(AboutBox, OpensFreshAndClosesByEscEnterAndOk)
{
    Open();
    const std::vector<Closing> ways{
        {"Esc",
         [](win32::Form& box) {
             // Posted rather than sent, so the key comes out of the message queue through a
             // message loop, as a real key does. A sent key would go straight to the button's
             // window procedure.
             PostMessageA(box.control("CorelButton1"), WM_KEYDOWN, VK_ESCAPE, 1);
         }},
        {"Enter",
         [](win32::Form& box) {
             PostMessageA(box.control("CorelButton1"), WM_KEYDOWN, VK_RETURN, 1);
         }},
        {"OK", [](win32::Form& box) { SendMessageA(box.control("CorelButton1"), BM_CLICK, 0, 0); }},
    };
    for (const Closing& way : ways) {
        HWND seen = nullptr;
        bool picture = false;
        bool ownerDisabled = false;
        std::string caption;
        // Runs while the box is up. What holds just then is copied into locals and judged after
        // the click has returned.
        workModal = [&](win32::Form& box) {
            seen = box.hwnd();
            caption = win32::WindowText(box.hwnd());
            picture = dynamic_cast<win32::TfAbout&>(box).showsPicture();
            ownerDisabled = !IsWindowEnabled(window->hwnd());
            way.close(box);
        };
        const int before = modalsShown;
        // The click is sent, so the checks below run after the box's modal life is over.
        Click("CorelButton4");
        EXPECT_EQ(modalsShown, before + 1) << way.how;
        EXPECT_EQ(caption, "About box") << way.how;
        EXPECT_TRUE(picture) << way.how;
        EXPECT_TRUE(ownerDisabled) << way.how;
        EXPECT_FALSE(IsWindow(seen)) << way.how << ": the box outlived its closing";
        EXPECT_TRUE(IsWindowEnabled(window->hwnd())) << way.how;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AboutBox, ThePictureIsTheStoredPhotographAtItsNaturalSize)
{
    // Needs no window: the stored JPEG is decoded directly.
    const DecodedPicture picture = DecodeJpeg(AboutPictureJpeg(), PixelOrder::BlueGreenRed, 4);
    EXPECT_EQ(picture.width, 271);
    EXPECT_EQ(picture.height, 336);
}

} // namespace
} // namespace lanterna::test
