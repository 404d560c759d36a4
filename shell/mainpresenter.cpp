#include "shell/mainpresenter.h"

#include "convert/startpage.h"
#include "shell/convertaction.h"
#include "shell/filelist.h"
#include "shell/guard.h"
#include "styles/snapshot.h"
#include "styles/store.h"
#include "support/boxes.h"
#include "support/filesize.h"
#include "support/paths.h"

#include <utility>

namespace lanterna {

namespace {

// The hourglass for as long as it lives, however the run ends.
class WaitCursor {
public:
    explicit WaitCursor(MainView& view)
        : view_(view)
    {
        view_.setWaitCursor(true);
    }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (std::exchange(shown_, false))
            view_.setWaitCursor(false);
    }

private:
    MainView& view_;
    bool shown_ = true;
};

} // namespace

MainPresenter::MainPresenter(MainView& view, MainSettings settings)
    : view_(view)
    , settings_(std::move(settings))
{
}

std::vector<std::string> MainPresenter::entries() const
{
    std::vector<std::string> paths;
    for (int i = 0; i < view_.entryCount(); ++i)
        paths.push_back(view_.entry(i));
    return paths;
}

// --- start-up -------------------------------------------------------------

void MainPresenter::FormCreate()
{
    Guarded([&] {
        LoadStyleList();
        const std::string folder = settings_.startPageFolder.empty() ? StartPageFolder()
                                                                     : settings_.startPageFolder;
        // Known before it is written: when writing fails, a later refresh shows
        // the preview's note about the missing start page, never a stale page.
        StartPagePath = StartPagePathIn(folder, NativePathSeparators);
        EnsureStartPage(folder);
        view_.navigate(StartPagePath);
    });
}

void MainPresenter::LoadStyleList()
{
    try {
        styles_.load();
    } catch (...) {
        showStyleList();
        throw;
    }
    showStyleList();
    changeStyle();
}

void MainPresenter::showStyleList()
{
    view_.showStyles(styles_.names(), styles_.selected());
}

// --- styles ---------------------------------------------------------------

void MainPresenter::cbChange(int position)
{
    Guarded([&] {
        styles_.select(position);
        changeStyle();
    });
}

void MainPresenter::changeStyle()
{
    styles_.change();
}

void MainPresenter::CorelButton2Click()
{
    Guarded([&] {
        if (const std::string refusal = styles_.deleteRefusal(); !refusal.empty()) {
            ShowErrorBox(refusal);
            return;
        }
        if (AskYesNo(DeleteQuestion) != BoxAnswer::Yes)
            return;
        changeStyles([this] { styles_.deleteSelected(); });
        changeStyle();
    });
}

void MainPresenter::changeStyles(const std::function<void()>& change)
{
    try {
        change();
    } catch (...) {
        showStyleList();
        throw;
    }
    showStyleList();
}

void MainPresenter::CorelButton1Click()
{
    Guarded([&] {
        IsNewStyle = true;
        if (!styles_.complete()) {
            ShowErrorBox(ListIncompleteMessage);
            return;
        }
        view_.openStyleEditor(*this);
    });
}

void MainPresenter::CorelButton3Click()
{
    Guarded([&] {
        IsNewStyle = false;
        if (styles_.styleIndex() == StyleList::NoSelection) {
            ShowErrorBox(EditWithoutSelectionMessage);
            return;
        }
        view_.openStyleEditor(*this);
    });
}

void MainPresenter::storeStyle(const StyleFields& fields, EditorState& state)
{
    if (IsNewStyle) {
        changeStyles([&] { styles_.storeNew(fields, state); });
        changeStyle();
    } else {
        changeStyles([&] { styles_.storeEdited(fields, state); });
    }
}

void MainPresenter::CorelButton4Click()
{
    Guarded([&] { view_.openAboutBox(); });
}

// --- file list and preview ------------------------------------------------

void MainPresenter::bAddClick()
{
    Guarded([&] {
        const std::vector<std::string> chosen =
            view_.chooseFiles(OpenDialogFilters(FileNamesIgnoreCase), ReadLastFolder());
        if (!chosen.empty())
            WriteLastFolder(std::string(FolderPart(chosen.front(), NativePathSeparators)));
        addFiles(chosen);
    });
}

void MainPresenter::lFilesDrop(const std::vector<std::string>& paths)
{
    Guarded([&] { addFiles(DroppedSources(paths)); });
}

void MainPresenter::addFiles(const std::vector<std::string>& chosen)
{
    for (const auto& file : FilesToAdd(entries(), chosen, FileNamesIgnoreCase))
        view_.appendEntry(file);
    keepACurrentEntry();
    showCurrentPage();
}

void MainPresenter::bClearClick()
{
    Guarded([&] {
        removeSelectedEntries();
        showCurrentPage();
    });
}

void MainPresenter::lFilesKeyDown(VirtualKey key)
{
    Guarded([&] {
        if (key != KeyDelete || view_.entryCount() == 0)
            return;
        removeSelectedEntries();
        showCurrentPage();
    });
}

void MainPresenter::removeSelectedEntries()
{
    for (int i = 0; i < view_.entryCount();) {
        if (view_.isEntrySelected(i))
            view_.removeEntry(i);
        else
            ++i;
    }
    keepACurrentEntry();
}

void MainPresenter::keepACurrentEntry()
{
    // A list with entries always has a current one: the first until the
    // user moves it. Making it current selects nothing.
    if (view_.entryCount() > 0 && view_.currentEntry() < 0)
        view_.setCurrentEntry(0);
}

void MainPresenter::lFilesClick()
{
    Guarded([&] { showCurrentPage(); });
}

void MainPresenter::showCurrentPage()
{
    std::string page = StartPagePath;
    std::string pasSize = "0";
    std::string htmSize = "0";
    const int current = view_.currentEntry();
    if (view_.entryCount() > 0 && current >= 0) {
        const std::string source = view_.entry(current);
        const std::string separator = view_.thousandsSeparator();
        pasSize = SizeText(SizeOfFile(source), separator);
        page = ChoosePage(source, StartPagePath, NativePathSeparators, IsExistingFile);
        htmSize = page != StartPagePath ? SizeText(SizeOfFile(page), separator) : "0";
    }
    view_.setPasSize(pasSize);
    view_.setHtmSize(htmSize);
    view_.navigate(page);
}

// --- conversion -----------------------------------------------------------

void MainPresenter::bConvertClick(bool all)
{
    Guarded([&] { convert(all); });
}

void MainPresenter::convert(bool all)
{
    if (view_.entryCount() == 0) {
        ShowErrorBox(EmptyListMessage);
        return;
    }
    RunSettings settings;
    if (settings_.stamp)
        settings.stamp = settings_.stamp;
    if (view_.colouringOn()) {
        if (styles_.styleIndex() == StyleList::NoSelection) {
            ShowErrorBox(NoStyleMessage);
            return;
        }
        settings.style = TakeStyleSnapshot(styles_.styleIndex());
    }
    const std::vector<std::string> range = ConversionRange(entries(), view_.currentEntry(), all);
    if (range.empty()) {
        ShowErrorBox(NoCurrentEntryMessage);
        return;
    }

    WaitCursor hourglass(view_);
    // No events are handled until the run ends, so no handler can run inside it.
    const std::vector<FileOutcome> outcomes = ConvertFiles(range, settings);
    showCurrentPage();
    hourglass.restore();
    if (const FailureReportText failures = FailureReport(outcomes); !failures.summary.empty())
        ShowErrorBox(failures.summary, failures.details);
}

} // namespace lanterna
