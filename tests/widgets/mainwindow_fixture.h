#pragma once
// A main window on a private hive and a private folder, with the open-file
// dialog, the message boxes and the clock answered by the test.

#include "widgets/mainwindow.h"
#include "widgets/preview.h"
#include "common/tempdir.h"
#include "styles/store.h"
#include "support/boxes.h"
#include "support/registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lanterna::test {

inline constexpr RootKey HKCU = RootKey::CurrentUser;
inline constexpr const char* FixedStamp = "01/02/2026 - 03:04:05";

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegRemoveKey(HKCU, StyleKeyRoot);
        previousResponder_ = SetBoxResponder([this](const BoxRequest& request) {
            boxes.push_back(request);
            return answer;
        });
    }
    void TearDown() override
    {
        // The window goes first: its callbacks and the responder use members declared after it,
        // which would otherwise be destroyed before it.
        window.reset();
        SetBoxResponder(previousResponder_);
        RegRemoveKey(HKCU, StyleKeyRoot);
    }

    // Creates the window, which runs its start-up at once, with `namedPaths`
    // as if named on the command line.
    TfPri& Open(std::vector<std::string> namedPaths = {})
    {
        MainWindowSetup setup;
        setup.namedPaths = std::move(namedPaths);
        setup.startPageFolder = folder.path().string();
        setup.chooseFiles = [this] {
            ++dialogsShown;
            return chosen;
        };
        setup.stamp = [] { return std::string(FixedStamp); };
        window = std::make_unique<TfPri>(setup);
        return *window;
    }

    template <class T>
    T* Find(const char* name) const
    {
        T* control = window->findChild<T*>(QString::fromLatin1(name));
        // EXPECT, since an ASSERT needs a function returning void; after a failure null is still
        // returned.
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QPushButton* ButtonNamed(const char* name) const { return Find<QPushButton>(name); }
    QListWidget* List() const { return Find<QListWidget>("lFiles"); }
    TPreview* Preview() const { return Find<TPreview>("wb"); }
    QComboBox* Styles() const { return Find<QComboBox>("cb"); }
    QString SizeLabel(const char* name) const { return Find<QLabel>(name)->text(); }

    // A source file in the private folder.
    std::string Source(const std::string& name, const std::string& text = "begin end.\n") const
    {
        const std::string path = folder.file(name);
        WriteFileBytes(path, text);
        return path;
    }
    // Adds `paths` through the Add button.
    void Add(std::vector<std::string> paths)
    {
        chosen = std::move(paths);
        ButtonNamed("bAdd")->click();
    }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes)
            texts.push_back(box.text);
        return texts;
    }

    TempDir folder;
    std::unique_ptr<TfPri> window;
    std::vector<std::string> chosen;
    int dialogsShown = 0;
    std::vector<BoxRequest> boxes;
    BoxAnswer answer = BoxAnswer::Yes;

private:
    BoxResponder previousResponder_;
};

} // namespace lanterna::test
