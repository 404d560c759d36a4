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

// The normal cursor back when it goes out of scope, however the run ends.
class NormalCursorAtEnd {
public:
    explicit NormalCursorAtEnd(MainView& view)
        : view_(view)
    {
    }
    ~NormalCursorAtEnd() { restore(); }
    void restore()
    {
        if (std::exchange(waiting_, false))
            view_.setWaitCursor(false);
    }

private:
    MainView& view_;
    bool waiting_ = true;
};

} // namespace

MainPresenter::MainPresenter(MainView& view, MainSettings settings)
    : view_(view)
    , settings_(std::move(settings))
{
}

// A run still going when the presenter goes is cancelled and waited for by
// its own destructor; the view may be gone already, so nothing is shown.
MainPresenter::~MainPresenter() = default;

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
        if (converting())
            return;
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
        if (converting())
            return;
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
        if (converting())
            return;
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
        if (converting())
            return;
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
    // Edit needs a current style to open, so none here means that the
    // store changed while the editor was open and the reload did not find
    // the edited style again (deleted or renamed elsewhere): added as a new
    // style, what the user entered is kept and nothing else written over.
    if (IsNewStyle || styles_.styleIndex() == StyleList::NoSelection) {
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
        if (converting())
            return;
        const std::vector<std::string> chosen =
            view_.chooseFiles(OpenDialogFilters(FileNamesIgnoreCase), ReadLastFolder());
        if (!chosen.empty())
            WriteLastFolder(std::string(FolderPart(chosen.front(), NativePathSeparators)));
        addFiles(chosen);
    });
}

void MainPresenter::lFilesDrop(const std::vector<std::string>& paths)
{
    // The list stays on during a run, but must not change under it.
    if (converting())
        return;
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
        if (converting())
            return;
        removeSelectedEntries();
        showCurrentPage();
    });
}

void MainPresenter::lFilesKeyDown(VirtualKey key)
{
    Guarded([&] {
        if (key != KeyDelete || view_.entryCount() == 0 || converting())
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
    if (converting())
        return;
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
    startRun(range, std::move(settings));
}

void MainPresenter::startRun(const std::vector<std::string>& sources, RunSettings settings)
{
    view_.setWaitCursor(true);
    view_.enableControls(ControlsOffDuringRun, false);
    try {
        run_ = std::make_unique<BackgroundRun>(sources, std::move(settings),
                                               settings_.jobs > 0 ? settings_.jobs : JobsPerCore());
    } catch (...) {
        view_.enableControls(ControlsOffDuringRun, true);
        view_.setWaitCursor(false);
        throw;
    }
    runStarted_ = now();
    view_.startTicking();
}

void MainPresenter::convertTick()
{
    Guarded([&] {
        if (!run_)
            return;
        if (run_->finished())
            finishRun();
        else
            showProgress();
    });
}

void MainPresenter::showProgress()
{
    if (!progressShown_ && now() - runStarted_ <= ProgressDelay)
        return;
    const Progress progress{run_->done(), run_->cancelled()};
    if (progressShown_ == progress)
        return;
    progressShown_ = progress;
    view_.showProgress(ProgressText(progress.done, run_->total(), progress.cancelled),
                       static_cast<int>(progress.done), static_cast<int>(run_->total()),
                       !progress.cancelled);
}

void MainPresenter::hideProgress()
{
    if (std::exchange(progressShown_, std::nullopt))
        view_.hideProgress();
}

void MainPresenter::bCancelClick()
{
    Guarded([&] {
        if (!run_)
            return;
        run_->cancel();
        // The window stays until the files being converted are done.
        showProgress();
    });
}

// As when the run went on the window's own thread: the preview shows the
// current page, the cursor comes back, then the failures are reported.
void MainPresenter::finishRun()
{
    view_.stopTicking();
    NormalCursorAtEnd cursor(view_);
    const std::unique_ptr<BackgroundRun> run = std::move(run_);
    hideProgress();
    view_.enableControls(ControlsOffDuringRun, true);
    const std::vector<FileOutcome> outcomes = run->outcomes();
    showCurrentPage();
    cursor.restore();
    if (const FailureReportText failures = FailureReport(outcomes); !failures.summary.empty())
        ShowErrorBox(failures.summary, failures.details);
}

void MainPresenter::FormClose()
{
    Guarded([&] {
        if (!run_)
            return;
        run_->cancel();
        view_.stopTicking();
        NormalCursorAtEnd cursor(view_);
        // Waits for the files being converted.
        run_.reset();
        hideProgress();
    });
}

std::chrono::steady_clock::time_point MainPresenter::now() const
{
    return settings_.clock ? settings_.clock() : std::chrono::steady_clock::now();
}

} // namespace lanterna
