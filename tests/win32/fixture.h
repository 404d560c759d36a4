#pragma once
// A Win32 main window on a private registry and a private folder, with the
// open-file dialog, the colour dialog, the message boxes and the clock
// answered by the test; modal windows are worked by a callback.

#include "common/gate.h"
#include "common/tempdir.h"
#include "styles/store.h"
#include "support/boxes.h"
#include "support/registry.h"
#include "win32/controls.h"
#include "win32/dialogs.h"
#include "win32/loop.h"
#include "win32/mainwindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lanterna::test {

inline constexpr RootKey HKCU = RootKey::CurrentUser;
inline constexpr const char* FixedStamp = "01/02/2026 - 03:04:05";

class Win32WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegRemoveKey(HKCU, StyleKeyRoot);
        previousBoxes_ = SetBoxResponder([this](const BoxRequest& request) {
            boxes.push_back(request);
            if (answers.empty())
                return request.kind == BoxKind::Question ? BoxAnswer::No : BoxAnswer::Ok;
            const BoxAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
        previousColors_ = win32::SetColorResponder([this](std::int32_t preset) {
            colorPresets.push_back(preset);
            return chosenColor;
        });
        previousObserver_ = win32::SetModalObserver([this](win32::Form& form) {
            ++modalsShown;
            if (workModal)
                workModal(form);
            else // a window nobody works would hold the test for ever
                SendMessageA(form.hwnd(), WM_CLOSE, 0, 0);
        });
    }

    void TearDown() override
    {
        // A run a failed test left held must be able to end.
        gate.open();
        window.reset();
        win32::SetModalObserver(previousObserver_);
        win32::SetColorResponder(previousColors_);
        SetBoxResponder(previousBoxes_);
        RegRemoveKey(HKCU, StyleKeyRoot);
    }

    // Opens the window with `namedPaths` as if named on the command line.
    win32::TfPri& Open(std::vector<std::string> namedPaths = {})
    {
        window.reset();
        win32::MainWindowSetup setup;
        setup.namedPaths = std::move(namedPaths);
        setup.startPageFolder = folder.path().string();
        setup.chooseFiles = [this](const std::vector<std::string>& filters,
                                   const std::string& folder) {
            filtersSeen.push_back(filters);
            foldersSeen.push_back(folder);
            return chosen;
        };
        setup.stamp = [this] {
            gate.pass();
            return std::string(FixedStamp);
        };
        setup.jobs = 2;
        setup.clock = [this] { return clock; };
        setup.pickFromMenu = [this](HMENU menu, POINT screen) {
            menusShown.push_back({MenuCaptions(menu), screen});
            return MenuCommand(menu, menuPick);
        };
        window = std::make_unique<win32::TfPri>(setup);
        window->show();
        return *window;
    }

    HWND Control(const char* name) const { return window->win32::Form::control(name); }

    static void Click(win32::Form& form, const char* name)
    {
        SendMessageA(form.control(name), BM_CLICK, 0, 0);
    }
    void Click(const char* name) { Click(*window, name); }
    // Clicks Convert or Convert All and handles messages until the run has ended.
    void Convert(const char* name)
    {
        Click(name);
        ASSERT_TRUE(win32::PumpUntil([&] { return !window->converting(); }));
    }

    // Alt plus `letter`, as the keyboard sends it to the control with the
    // focus, through the program's own message handling.
    static void PressAlt(HWND target, char letter, const std::function<bool()>& effect)
    {
        PostMessageA(target, WM_SYSKEYDOWN, static_cast<WPARAM>(letter), 1 | (1 << 29));
        ASSERT_TRUE(win32::PumpUntil(effect)) << "Alt+" << letter << " had no effect";
    }
    void PressAlt(char letter, const std::function<bool()>& effect)
    {
        PressAlt(Control("lFiles"), letter, effect);
    }

    // The user opens the style list, goes to `position` and takes it with
    // Enter, which the list itself reports.
    void PickStyle(int position)
    {
        HWND styles = Control("cb");
        SendMessageA(styles, CB_SHOWDROPDOWN, TRUE, 0);
        SendMessageA(styles, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        SendMessageA(styles, WM_KEYDOWN, VK_RETURN, 1);
    }

    // The user clicks entry `position` alone, or with Ctrl (`extend`).
    void ClickEntry(int position, bool extend = false)
    {
        HWND list = Control("lFiles");
        if (!extend)
            SendMessageA(list, LB_SETSEL, FALSE, -1);
        SendMessageA(list, LB_SETSEL, TRUE, position);
        SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(position), FALSE);
        SendMessageA(window->hwnd(), WM_COMMAND,
                     MAKEWPARAM(window->controlId("lFiles"), LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    }

    std::vector<std::string> StyleNames() const
    {
        std::vector<std::string> names;
        HWND styles = Control("cb");
        const auto count = SendMessageA(styles, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            char name[256] = {};
            SendMessageA(styles, CB_GETLBTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(name));
            names.emplace_back(name);
        }
        return names;
    }
    int SelectedStyle() const
    {
        return static_cast<int>(SendMessageA(Control("cb"), CB_GETCURSEL, 0, 0));
    }

    std::string Source(const std::string& name, const std::string& text = "begin end.\r\n")
    {
        const std::string path = folder.file(name);
        WriteFileBytes(path, text);
        return path;
    }

    static std::vector<std::string> MenuCaptions(HMENU menu)
    {
        std::vector<std::string> captions;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char caption[256] = {};
            GetMenuStringA(menu, static_cast<UINT>(i), caption, sizeof caption, MF_BYPOSITION);
            captions.emplace_back(caption);
        }
        return captions;
    }
    // The command of the item of `menu` with this caption; 0 when none has it.
    static UINT_PTR MenuCommand(HMENU menu, const std::string& caption)
    {
        const std::vector<std::string> captions = MenuCaptions(menu);
        for (std::size_t i = 0; i < captions.size(); ++i) {
            if (captions[i] == caption)
                return GetMenuItemID(menu, static_cast<int>(i));
        }
        return 0;
    }

    std::int32_t Stored(const char* value) { return RegGetInteger(HKCU, StyleKeyRoot, value); }

    TempDir folder;
    std::unique_ptr<win32::TfPri> window;
    std::vector<BoxRequest> boxes;
    std::deque<BoxAnswer> answers;
    std::vector<std::string> chosen;
    std::vector<std::vector<std::string>> filtersSeen;
    std::vector<std::string> foldersSeen;
    std::optional<std::int32_t> chosenColor;
    std::vector<std::int32_t> colorPresets;
    std::function<void(win32::Form&)> workModal;
    // Every context menu the window opened: its captions and its place on
    // the screen. The user picks the item captioned `menuPick`, if any.
    struct MenuShown {
        std::vector<std::string> captions;
        POINT screen;
    };
    std::vector<MenuShown> menusShown;
    std::string menuPick;
    int modalsShown = 0;
    // Every page of a run passes it; shut, it holds the run.
    Gate gate;
    std::chrono::steady_clock::time_point clock;

private:
    BoxResponder previousBoxes_;
    win32::ColorResponder previousColors_;
    win32::ModalObserver previousObserver_;
};

} // namespace lanterna::test
