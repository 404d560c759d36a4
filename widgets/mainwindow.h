#pragma once
// The main window's Qt face: builds its controls from the main window's
// layout table, hands every event to the presenter and does what the
// presenter asks. It decides nothing.

#include "shell/mainlayout.h"
#include "shell/mainpresenter.h"

#include <QFrame>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace lanterna {

class TFileList;
class TPreview;
class TfProgress;

// The client size the window opens with, which is also its smallest.
inline constexpr QSize FirstClientSize{MainWindow.clientWidth, MainWindow.clientHeight};

// Where the window gets what it cannot decide alone; tests give their own.
struct MainWindowSetup {
    // Folder of the start page; empty means the program's own rule.
    std::string startPageFolder;
    // The files chosen in the open-file dialog, as 8-bit paths; empty when
    // the dialog was cancelled. Empty function: the real dialog.
    std::function<std::vector<std::string>()> chooseFiles;
    // The generator stamp of each page; empty function: the clock.
    StampProvider stamp;
    // The threads a run converts with; 0: one per core.
    unsigned jobs = 0;
    // What a run's length is measured with; empty function: the steady clock.
    std::function<std::chrono::steady_clock::time_point()> clock = {};
    // The paths named on the command line, listed at start-up.
    std::vector<std::string> namedPaths = {};
};

class TfPri : public QWidget, private MainView {
    Q_OBJECT
public:
    explicit TfPri(MainWindowSetup setup = {}, QWidget* parent = nullptr);
    ~TfPri() override;

    std::int32_t styleIndex() const { return presenter_.styleIndex(); }
    const std::string& startPagePath() const { return presenter_.startPagePath(); }
    std::vector<std::string> entries() const { return presenter_.entries(); }
    bool converting() const { return presenter_.converting(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool styleListDragEvent(QEvent* event);
    void buildControls();
    void setTabOrder();
    void connectHandlers();
    void placeStretchingControls();
    void reportSelection();
    void buildCopyMenu();
    void openCopyMenu(const QPoint& place);
    // The control called `name`, which the compiler finds in the table.
    template <class W>
    W* control(MainName name) const;

    // MainView
    void appendEntry(const std::string& path) override;
    void removeEntry(int position) override;
    void showCurrentEntry(int position) override;
    void setPasSize(const std::string& text) override;
    void setHtmSize(const std::string& text) override;
    std::string thousandsSeparator() const override;
    void navigate(const std::string& pagePath,
                  const ColouredSourceFunction& colouredSource) override;
    void putOnClipboard(const ClipboardForms& forms) override;
    void showStyles(const std::vector<std::string>& names, int selected) override;
    bool colouringOn() const override;
    std::vector<std::string> chooseFiles(const std::vector<std::string>& filters,
                                         const std::string& folder) override;
    void setWaitCursor(bool waiting) override;
    void enableControls(std::span<const char* const> names, bool enabled) override;
    void startTicking() override;
    void stopTicking() override;
    void showProgress(const std::string& text, int done, int total, bool cancellable) override;
    void hideProgress() override;
    void openStyleEditor(StyleEditorHost& host) override;
    void openAboutBox() override;

    MainWindowSetup setup_;
    MainPresenter presenter_;

    QFrame* Panel1 = nullptr;
    TFileList* lFiles = nullptr;
    QComboBox* cb = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Panel2 = nullptr;
    TPreview* wb = nullptr;
    QCheckBox* cColor = nullptr;
    QLabel* lPasSize = nullptr;
    QLabel* lHtmSize = nullptr;
    QPushButton* CorelButton4 = nullptr;
    QTimer* runTimer = nullptr;
    // The file list's context menu, shown over an entry only.
    QMenu* copyMenu = nullptr;
    TfProgress* progress = nullptr;
};

// The paths named after the program in `arguments` (QApplication's, the
// program first and Qt's own options taken out), each made a full path
// against the current folder, as the file list keeps the dialog's paths.
std::vector<std::string> NamedPathsOf(const QStringList& arguments);

// Creates the application, shows the main window with the files named on
// the command line in its list, and runs until it closes.
int RunLanterna(int argc, char** argv);

} // namespace lanterna
