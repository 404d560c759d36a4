#include "shell/mainpresenter.h"

#include "convert/startpage.h"
#include "shell/clipboardforms.h"
#include "shell/convertaction.h"
#include "shell/filelist.h"
#include "shell/guard.h"
#include "styles/snapshot.h"
#include "styles/store.h"
#include "support/boxes.h"
#include "support/filesize.h"
#include "support/paths.h"

#include <exception>
#include <string_view>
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
        view_.navigate(StartPagePath, {});
    });
    // The files named are listed even when the styles or the start page failed.
    if (!settings_.namedPaths.empty())
        Guarded([&] { addNamedPaths(); });
}

void MainPresenter::addNamedPaths()
{
    const NamedPaths parted =
        PartNamedPaths(settings_.namedPaths, FileNamesIgnoreCase, IsExistingFile);
    addFiles(parted.files);
    if (parted.refused.empty())
        return;
    std::string list;
    for (const auto& path : parted.refused)
        list += (list.empty() ? "" : "\n") + path;
    ShowErrorBox(NotFilesMessage, list);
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
    for (const auto& file : files_.add(chosen, FileNamesIgnoreCase))
        view_.appendEntry(file);
    showCurrentEntry();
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

void MainPresenter::lFilesKeyDown(VirtualKey key, bool withCtrl)
{
    Guarded([&] {
        if (key == KeyC && withCtrl) {
            copyCurrentEntry();
            return;
        }
        if (key != KeyDelete || files_.empty() || converting())
            return;
        removeSelectedEntries();
        showCurrentPage();
    });
}

void MainPresenter::lFilesCopyClick()
{
    Guarded([&] { copyCurrentEntry(); });
}

bool MainPresenter::lFilesContextMenu(int position)
{
    bool opens = false;
    Guarded([&] {
        if (position < 0 || position >= static_cast<int>(files_.entries().size()))
            return;
        opens = true;
        if (position == files_.current())
            return;
        // The preview follows, as it follows a click.
        files_.moveCurrent(position);
        showCurrentEntry();
        showCurrentPage();
    });
    return opens;
}

// Reads the source and the style now, as a run started now would; a run
// going meanwhile has its own snapshot and leaves the source alone.
void MainPresenter::copyCurrentEntry()
{
    if (files_.empty()) {
        ShowErrorBox(CopyEmptyListMessage);
        return;
    }
    std::optional<RunSettings> settings = chosenRunSettings();
    if (!settings)
        return;
    if (files_.current() < 0) {
        ShowErrorBox(CopyNoCurrentEntryMessage);
        return;
    }
    const std::string& source = files_.entries()[static_cast<std::size_t>(files_.current())];
    SourceReader reader;
    std::string_view text;
    try {
        text = reader.read(source);
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
        return;
    }
    // The text is one of the forms: a larger one is not even coloured.
    if (text.size() > ClipboardLimit) {
        ShowErrorBox(TooLargeToCopyMessage(source));
        return;
    }
    const ClipboardForms forms = CopiedForms(source, text, *settings);
    if (TotalSize(forms) > ClipboardLimit) {
        ShowErrorBox(TooLargeToCopyMessage(source));
        return;
    }
    view_.putOnClipboard(forms);
}

void MainPresenter::removeSelectedEntries()
{
    for (int position : files_.removeSelected())
        view_.removeEntry(position);
    showCurrentEntry();
}

void MainPresenter::showCurrentEntry()
{
    if (files_.current() >= 0)
        view_.showCurrentEntry(files_.current());
}

void MainPresenter::lFilesSelect(const std::vector<int>& positions)
{
    Guarded([&] { files_.select(positions); });
}

void MainPresenter::lFilesMove(int position)
{
    Guarded([&] { files_.moveCurrent(position); });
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
    ColouredSourceFunction coloured;
    const int current = files_.current();
    if (current >= 0) {
        const std::string& source = files_.entries()[static_cast<std::size_t>(current)];
        const std::string separator = view_.thousandsSeparator();
        pasSize = SizeText(SizeOfFile(source), separator);
        page = ChoosePage(source, StartPagePath, NativePathSeparators, IsExistingFile);
        htmSize = page != StartPagePath ? SizeText(SizeOfFile(page), separator) : "0";
        if (page != StartPagePath)
            coloured = colouredSourceOf(source, page);
    }
    view_.setPasSize(pasSize);
    view_.setHtmSize(htmSize);
    view_.navigate(page, coloured);
}

ColouredSourceFunction MainPresenter::colouredSourceOf(const std::string& source,
                                                       const std::string& page) const
{
    // A page listed itself, such as a published run's index, has no Pascal
    // source to colour: its text shows.
    if (SameFile(source, page, FileNamesIgnoreCase))
        return {};
    return [this, source, page] { return ColouredPreview(source, styleOfPage(page)); };
}

std::optional<StyleSnapshot> MainPresenter::styleOfPage(const std::string& page) const
{
    if (const auto made = pageStyles_.find(page); made != pageStyles_.end())
        return *made->second;
    return chosenStyle();
}

// A style that cannot be read leaves the preview plain; Convert reports it.
std::optional<StyleSnapshot> MainPresenter::chosenStyle() const
{
    if (!view_.colouringOn() || styles_.styleIndex() == StyleList::NoSelection)
        return std::nullopt;
    try {
        return TakeStyleSnapshot(styles_.styleIndex());
    } catch (const std::exception&) {
        return std::nullopt;
    }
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
    if (files_.empty()) {
        ShowErrorBox(EmptyListMessage);
        return;
    }
    std::optional<RunSettings> settings = chosenRunSettings();
    if (!settings)
        return;
    const std::vector<std::string> range = ConversionRange(files_.entries(), files_.current(), all);
    if (range.empty()) {
        ShowErrorBox(NoCurrentEntryMessage);
        return;
    }
    startRun(range, std::move(*settings));
}

std::optional<RunSettings> MainPresenter::chosenRunSettings()
{
    RunSettings settings;
    if (settings_.stamp)
        settings.stamp = settings_.stamp;
    if (view_.colouringOn()) {
        if (styles_.styleIndex() == StyleList::NoSelection) {
            ShowErrorBox(NoStyleMessage);
            return std::nullopt;
        }
        settings.style = TakeStyleSnapshot(styles_.styleIndex());
    }
    return settings;
}

void MainPresenter::startRun(const std::vector<std::string>& sources, RunSettings settings)
{
    view_.setWaitCursor(true);
    view_.enableControls(ControlsOffDuringRun, false);
    runStyle_ = std::make_shared<const std::optional<StyleSnapshot>>(settings.style);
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
    for (const FileOutcome& outcome : outcomes)
        if (outcome.written())
            pageStyles_[outcome.pagePath] = runStyle_;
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
