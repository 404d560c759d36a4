#pragma once
// The main window: the file list and its preview, Convert and Convert All,
// and the style list with New, Edit and Delete.

#include "convert/run.h"
#include "styles/editorhost.h"
#include "styles/stylelist.h"

#include <QFrame>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;

namespace lanterna {

class TCorelButton;
class TFileList;
class TPreview;

// Places of the three controls that follow the window's size, for a given
// size of the panel that fills the window.
struct StretchingPlaces {
    QRect bevel;
    QRect previewFrame;
    QRect aboutButton;
};
StretchingPlaces PlacesForPanel(QSize panel);

// The client size the window opens with, which is also its smallest.
inline constexpr QSize FirstClientSize{532, 371};

// Where the window gets what it cannot decide alone; tests give their own.
struct MainWindowSetup {
    // Folder of the start page; empty means the program's own rule.
    std::string startPageFolder;
    // The files chosen in the open-file dialog, as 8-bit paths; empty when
    // the dialog was cancelled. Empty function: the real dialog.
    std::function<std::vector<std::string>()> chooseFiles;
    // The generator stamp of each page; empty function: the clock.
    StampProvider stamp;
};

class TfPri : public QWidget, public StyleEditorHost {
    Q_OBJECT
public:
    explicit TfPri(MainWindowSetup setup = {}, QWidget* parent = nullptr);

    std::int32_t styleIndex() const { return styles_.styleIndex(); }
    const std::string& startPagePath() const { return StartPagePath; }
    std::vector<std::string> entries() const;

    // StyleEditorHost
    bool isNewStyle() const override { return IsNewStyle; }
    std::int32_t currentStyleIndex() const override { return styles_.styleIndex(); }
    void storeStyle(const StyleFields& fields, EditorState& state) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setFonts();
    void setTabOrder();
    void connectHandlers();
    void centreOnScreen();
    void placeStretchingControls();

    // Handlers, each run inside the standard error report.
    void FormCreate();
    void bAddClick();
    void lFilesDrop(const std::vector<std::string>& paths);
    void bClearClick();
    void lFilesKeyDown(int key);
    void lFilesClick();
    void bConvertClick(bool all);
    void cbChange();
    void CorelButton1Click();
    void CorelButton3Click();
    void CorelButton2Click();
    void CorelButton4Click();

    void LoadStyleList();
    void showStyleList();
    // Runs a change of the stored styles, then shows the list as it now is,
    // also when the change raised.
    void changeStyles(const std::function<void()>& change);
    void addFiles(const std::vector<std::string>& chosen);
    void removeSelectedEntries();
    void keepACurrentEntry();
    std::vector<std::string> chooseFilesInDialog();

    MainWindowSetup setup_;
    StyleList styles_;
    bool IsNewStyle = false;
    std::string StartPagePath;

    QFrame* Panel1 = nullptr;
    TCorelButton* bAdd = nullptr;
    TFileList* lFiles = nullptr;
    TCorelButton* bClear = nullptr;
    TCorelButton* bConvert = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* cb = nullptr;
    TCorelButton* CorelButton1 = nullptr;
    TCorelButton* CorelButton3 = nullptr;
    TCorelButton* CorelButton2 = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Panel2 = nullptr;
    TPreview* wb = nullptr;
    TCorelButton* bConvertAll = nullptr;
    QCheckBox* cColor = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lPasSize = nullptr;
    QLabel* lHtmSize = nullptr;
    TCorelButton* CorelButton4 = nullptr;
};

// Creates the application, shows the main window and runs until it closes.
int RunLanterna(int argc, char** argv);

} // namespace lanterna
