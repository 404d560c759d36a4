/*
 * Builds the main window and turns each user action into a change of the file list, the style list
 * or the converted pages. Signals reach the handlers through Guarded. Handlers that touch the list
 * or run a conversion end in lFilesClick(), which shows the sizes and the page of the current
 * entry. Style handlers change styles_ first and then copy it to the combo box. Both paths share
 * the widgets made in buildControls() and StartPagePath, which FormCreate() sets as the page to
 * fall back on. RunLanterna() creates the application, then the window, and enters the event loop.
 */
#include "app/mainwindow.h"

#include "app/about.h"
#include "app/convertaction.h"
#include "app/corelbutton.h"
#include "app/filelist.h"
#include "app/fonts.h"
#include "app/guard.h"
#include "app/icon.h"
#include "app/localtext.h"
#include "app/preview.h"
#include "app/widgets.h"
#include "convert/startpage.h"
#include "styles/editor.h"
#include "support/boxes.h"
#include "support/filesize.h"
#include "support/paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QSignalBlocker>

namespace lanterna {

namespace {


// The hourglass for as long as it lives, however the run ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    // Qt keeps override cursors on a stack, so each set needs one matching restore. The exchange
    // yields true once and leaves shown_ false, so an early restore() turns the destructor's call
    // into a no-op.
    void restore()
    {
        if (std::exchange(shown_, false))
            QApplication::restoreOverrideCursor();
    }

private:
    bool shown_ = true;
};

// Places are in the parent's coordinates: CorelButton1 at (8, 69) in GroupBox1, itself at (352,
// 40), lands at (360, 109) on Panel1. The parent owns the button, and an ampersand in the caption
// marks its shortcut key.
TCorelButton* Button(const char* name, const char* caption, const char* hint, QRect place,
                     QWidget* parent)
{
    auto* button = new TCorelButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    button->setGeometry(place);
    return button;
}

// move() sets the position only; setFonts() fits the label to its text once the font is known.
QLabel* Label(const char* name, const char* text, QPoint place, QWidget* parent)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(place);
    return label;
}

} // namespace

// Margins are fixed and the rest stretches. For the opening 532 x 371 panel the preview frame is
// 532 - 8 - 10 = 514 wide and 371 - 152 - 10 = 209 high, and the About button starts at 532 - 12 -
// 75 = 445. The window's minimum size keeps these sizes positive.
StretchingPlaces PlacesForPanel(QSize panel)
{
    const int w = panel.width();
    const int h = panel.height();
    return {QRect(8, 144, w - 8 - 10, 3), QRect(8, 152, w - 8 - 10, h - 152 - 10),
            QRect(w - 12 - 75, 10, 75, 23)};
}

// The controls must exist before the later steps, since fonts, tab order, connections and placing
// all dereference their pointers. The size is set before centring because the position is worked
// out from it. FormCreate() comes last, as it fills the combo box and the preview.
TfPri::TfPri(MainWindowSetup setup, QWidget* parent)
    : QWidget(parent)
    , setup_(std::move(setup))
{
    setObjectName("fPri");
    setWindowTitle("Lanterna by Vestrand");
    setWindowIcon(LanternIcon());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    buildControls();
    setFonts();
    setTabOrder();
    connectHandlers();
    setMinimumSize(FirstClientSize);
    resize(FirstClientSize);
    // A hidden window gets no resize event until it is shown.
    placeStretchingControls();
    centreOnScreen();
    Guarded([this] { FormCreate(); });
}

void TfPri::buildControls()
{
    Panel1 = new TBevelPanel(this);
    Panel1->setObjectName("Panel1");

    bAdd = Button("bAdd", "A&dd files...", "Select files to add", {8, 10, 75, 23}, Panel1);
    bClear = Button("bClear", "Clear &files", "Clear all selected files", {88, 10, 75, 23}, Panel1);
    bConvert = Button("bConvert", "&Convert", "Convert only selected file", {190, 10, 75, 23}, Panel1);
    bConvertAll = Button("bConvertAll", "Convert &All", "Convert all files", {270, 10, 75, 23}, Panel1);
    CorelButton4 = Button("CorelButton4", "About...", "About Lanterna", {445, 10, 75, 23}, Panel1);

    Label1 = Label("Label1", "Pascal file size:", {9, 37}, Panel1);
    lPasSize = Label("lPasSize", "0", {89, 37}, Panel1);
    Label2 = Label("Label2", "Html file size:", {193, 37}, Panel1);
    lHtmSize = Label("lHtmSize", "0", {265, 37}, Panel1);
    // A palette is a value: each label's own is copied, changed and set back, so only the two size
    // figures turn blue.
    for (QLabel* size : {lPasSize, lHtmSize}) {
        QPalette blue = size->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        size->setPalette(blue);
    }

    lFiles = new TFileList(Panel1);
    lFiles->setObjectName("lFiles");
    lFiles->setGeometry(8, 56, 337, 81);

    GroupBox1 = new QGroupBox("Style", Panel1);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(352, 40, 169, 97);
    cColor = new QCheckBox("Font color and Font styles", GroupBox1);
    cColor->setObjectName("cColor");
    cColor->setGeometry(8, 19, 153, 17);
    cColor->setChecked(true);
    cb = new QComboBox(GroupBox1);
    cb->setObjectName("cb");
    cb->setGeometry(8, 41, 153, 21);
    CorelButton1 = Button("CorelButton1", "&New...", "New style", {8, 69, 41, 23}, GroupBox1);
    CorelButton3 = Button("CorelButton3", "&Edit...", "Edit selected style", {64, 69, 41, 23}, GroupBox1);
    CorelButton2 = Button("CorelButton2", "Dele&te", "Ask to delete selected style", {120, 69, 41, 23},
                          GroupBox1);

    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Raised);
    Panel2 = new TBevelPanel(Panel1);
    Panel2->setObjectName("Panel2");
    wb = new TPreview(Panel2);
    wb->setObjectName("wb");
}

// Qt passes a parent's font down to its children, so the window's font is set first and the listed
// controls then get Tahoma over it.
void TfPri::setFonts()
{
    setFont(WindowFont("MS Sans Serif", 11));
    const QFont tahoma = WindowFont("Tahoma", 11);
    for (QWidget* control : std::initializer_list<QWidget*>{Label1, Label2, lPasSize, lHtmSize, bAdd,
                                                            bClear, lFiles, cb, GroupBox1})
        control->setFont(tahoma);
    // The labels were sized before their font changed; without a new fit their text could be cut
    // off.
    for (QLabel* label : {Label1, Label2, lPasSize, lHtmSize})
        label->adjustSize();
}

// Links neighbours pair by pair, so the order of the list is the order of the Tab key. Without it
// Tab would follow creation, where bClear comes second instead of fifth.
void TfPri::setTabOrder()
{
    const std::initializer_list<QWidget*> order{bAdd,   bConvert,     bConvertAll,  lFiles,
                                                bClear, cColor,       cb,           CorelButton1,
                                                CorelButton3, CorelButton2, CorelButton4};
    QWidget* previous = nullptr;
    for (QWidget* control : order) {
        // The first control has no predecessor to link to. The class name in the call is needed
        // because TfPri's own setTabOrder() hides the static one.
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void TfPri::connectHandlers()
{
    // Makes a slot that runs one handler inside Guarded. The member pointer is captured by value,
    // so the slot stays valid after connectHandlers() has returned.
    const auto guard = [this](void (TfPri::*handler)()) {
        return [this, handler] { Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(bAdd, &QPushButton::clicked, this, guard(&TfPri::bAddClick));
    connect(bClear, &QPushButton::clicked, this, guard(&TfPri::bClearClick));
    connect(lFiles, &TFileList::clickedOrMoved, this, guard(&TfPri::lFilesClick));
    connect(lFiles, &TFileList::pathsDropped, this, [this](const QStringList& dropped) {
        std::vector<std::string> paths;
        for (const QString& path : dropped)
            paths.push_back(ToPath(path));
        Guarded([this, &paths] { lFilesDrop(paths); });
    });
    connect(bConvert, &QPushButton::clicked, this, [this] { Guarded([this] { bConvertClick(false); }); });
    connect(bConvertAll, &QPushButton::clicked, this, [this] { Guarded([this] { bConvertClick(true); }); });
    // `activated` comes from the user only; code that sets the selection
    // calls cbChange itself.
    connect(cb, &QComboBox::activated, this, [this](int position) {
        // The position must reach styles_ before cbChange() runs, since cbChange() takes no
        // argument and works from styles_ alone.
        Guarded([this, position] {
            styles_.select(position);
            cbChange();
        });
    });
    connect(CorelButton1, &QPushButton::clicked, this, guard(&TfPri::CorelButton1Click));
    connect(CorelButton3, &QPushButton::clicked, this, guard(&TfPri::CorelButton3Click));
    connect(CorelButton2, &QPushButton::clicked, this, guard(&TfPri::CorelButton2Click));
    connect(CorelButton4, &QPushButton::clicked, this, guard(&TfPri::CorelButton4Click));
    // Key presses go to the list when it has the focus, so the window sees them only through
    // eventFilter().
    lFiles->installEventFilter(this);
}

void TfPri::centreOnScreen()
{
    // The available geometry leaves out taskbars and docks. Without a primary screen the window
    // stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfPri::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeStretchingControls();
}

// Works from the outside in: Panel1 takes the window's size, the places follow from Panel1, and
// the preview follows from Panel2, so each parent is placed before its size is read. The inset of
// 2 pixels keeps the preview off Panel2's edge: a 514 x 209 frame gives a 510 x 205 preview.
void TfPri::placeStretchingControls()
{
    Panel1->setGeometry(rect());
    const StretchingPlaces places = PlacesForPanel(Panel1->size());
    Bevel1->setGeometry(places.bevel);
    Panel2->setGeometry(places.previewFrame);
    wb->setGeometry(Panel2->rect().adjusted(2, 2, -2, -2));
    CorelButton4->setGeometry(places.aboutButton);
}

// A filter runs before the watched object's own handling, so Delete has already removed the
// entries when the list gets the key.
bool TfPri::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lFiles && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        Guarded([this, key] { lFilesKeyDown(key); });
    }
    // The list itself still gets every key.
    return QWidget::eventFilter(watched, event);
}

// Keeps the order of the rows, so currentRow() is also an index into the result; bConvertClick()
// passes both to ConversionRange().
std::vector<std::string> TfPri::entries() const
{
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(lFiles->count()));
    for (int i = 0; i < lFiles->count(); ++i)
        paths.push_back(ToPath(lFiles->item(i)->text()));
    return paths;
}

// --- start-up -------------------------------------------------------------

void TfPri::FormCreate()
{
    LoadStyleList();
    const std::string folder = setup_.startPageFolder.empty() ? StartPageFolder()
                                                              : setup_.startPageFolder;
    // Known before it is written: when writing fails, a later refresh shows
    // the preview's note about the missing start page, never a stale page.
    StartPagePath = StartPagePathIn(folder, NativePathSeparators);
    EnsureStartPage(folder);
    wb->navigate(FromPath(StartPagePath));
}

// When loading throws, the combo box still shows what styles_ holds at that point, and the
// exception goes on to the caller without cbChange() having run.
void TfPri::LoadStyleList()
{
    try {
        styles_.load();
    } catch (...) {
        showStyleList();
        throw;
    }
    showStyleList();
    cbChange();
}

// Rebuilds the combo box from styles_, which holds the names and the selection, so it has to
// follow each change made there. The blocker silences cb until the function returns, so a
// half-filled box sends no signals.
void TfPri::showStyleList()
{
    const QSignalBlocker quiet(cb);
    cb->clear();
    for (const auto& name : styles_.names())
        cb->addItem(FromStored(name));
    cb->setCurrentIndex(styles_.selected());
}

// --- styles ---------------------------------------------------------------

void TfPri::cbChange()
{
    styles_.change();
}

// A non-empty refusal ends the click before the question is asked. After a deletion the names and
// the selection may both differ, so the box is rebuilt before cbChange() runs.
void TfPri::CorelButton2Click()
{
    if (const std::string refusal = styles_.deleteRefusal(); !refusal.empty()) {
        ShowErrorBox(refusal);
        return;
    }
    if (AskYesNo(DeleteQuestion) != BoxAnswer::Yes)
        return;
    styles_.deleteSelected();
    showStyleList();
    cbChange();
}

// IsNewStyle is set before the editor opens because the editor gets this window as its host, where
// isNewStyle() reports the flag. A new style needs a complete list; editing, in
// CorelButton3Click(), needs a selection instead.
void TfPri::CorelButton1Click()
{
    IsNewStyle = true;
    if (!styles_.complete()) {
        ShowErrorBox(ListIncompleteMessage);
        return;
    }
    RunStyleEditor(*this, this);
}

void TfPri::CorelButton3Click()
{
    IsNewStyle = false;
    if (styles_.styleIndex() == StyleList::NoSelection) {
        ShowErrorBox(EditWithoutSelectionMessage);
        return;
    }
    RunStyleEditor(*this, this);
}

void TfPri::addStyleToList(const std::string& name)
{
    styles_.appendAndSelect(name);
    showStyleList();
    cbChange();
}

void TfPri::CorelButton4Click()
{
    RunAboutBox(this);
}

// --- file list and preview ------------------------------------------------

std::vector<std::string> TfPri::chooseFilesInDialog()
{
    if (setup_.chooseFiles)
        return setup_.chooseFiles();
    QFileDialog open(this);
    open.setFileMode(QFileDialog::ExistingFiles);
    open.setDefaultSuffix("pas");
    open.setOption(QFileDialog::HideNameFilterDetails);
    QStringList filters;
    for (const auto& filter : OpenDialogFilters(FileNamesIgnoreCase))
        filters << QString::fromStdString(filter);
    open.setNameFilters(filters);
    // first() requires a non-empty list, so OpenDialogFilters() has to return at least one filter.
    open.selectNameFilter(filters.first());
    std::vector<std::string> chosen;
    if (open.exec() == QDialog::Accepted) {
        for (const QString& file : open.selectedFiles())
            chosen.push_back(ToPath(file));
    }
    return chosen;
}

void TfPri::bAddClick()
{
    addFiles(chooseFilesInDialog());
}

void TfPri::lFilesDrop(const std::vector<std::string>& paths)
{
    addFiles(DroppedSources(paths));
}

// The range expression is evaluated once, before the first addItem(), so FilesToAdd() sees the
// list as it stood before this call.
void TfPri::addFiles(const std::vector<std::string>& chosen)
{
    for (const auto& file : FilesToAdd(entries(), chosen, FileNamesIgnoreCase))
        lFiles->addItem(FromPath(file));
    keepACurrentEntry();
    lFilesClick();
}

void TfPri::bClearClick()
{
    removeSelectedEntries();
    lFilesClick();
}

void TfPri::lFilesKeyDown(int key)
{
    if (key != Qt::Key_Delete || lFiles->count() == 0)
        return;
    removeSelectedEntries();
    lFilesClick();
}

void TfPri::removeSelectedEntries()
{
    // takeItem() hands over ownership, hence the delete. The next entry then moves into row i, so
    // i advances only past entries that stay. With A and B selected in A, B, C, row 0 is removed
    // twice and C ends up there.
    for (int i = 0; i < lFiles->count();) {
        if (lFiles->item(i)->isSelected())
            delete lFiles->takeItem(i);
        else
            ++i;
    }
    keepACurrentEntry();
}

void TfPri::keepACurrentEntry()
{
    // A list with entries always has a current one: the first until the
    // user moves it. Making it current selects nothing.
    if (lFiles->count() > 0 && lFiles->currentRow() < 0)
        lFiles->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

// Without a current entry both sizes read 0 and the start page is shown, which is also how a
// cleared list looks.
void TfPri::lFilesClick()
{
    std::string page = StartPagePath;
    QString pasSize = "0";
    QString htmSize = "0";
    if (lFiles->count() > 0 && lFiles->currentRow() >= 0) {
        const std::string source = ToPath(lFiles->currentItem()->text());
        const std::string separator = QLocale().groupSeparator().toStdString();
        pasSize = QString::fromStdString(SizeText(SizeOfFile(source), separator));
        // Getting StartPagePath back means the source has no page to show, so the Html size stays
        // 0 instead of giving the start page's own size.
        page = ChoosePage(source, StartPagePath, NativePathSeparators, IsExistingFile);
        htmSize = page != StartPagePath ? QString::fromStdString(SizeText(SizeOfFile(page), separator))
                                        : QString("0");
    }
    lPasSize->setText(pasSize);
    lHtmSize->setText(htmSize);
    lPasSize->adjustSize();
    lHtmSize->adjustSize();
    wb->navigate(FromPath(page));
}

// --- conversion -----------------------------------------------------------

void TfPri::bConvertClick(bool all)
{
    // All checks come before the hourglass and the first file, so a refused click converts
    // nothing. With cColor unticked no style is needed, and settings.style keeps its default.
    if (lFiles->count() == 0) {
        ShowErrorBox(EmptyListMessage);
        return;
    }
    RunSettings settings;
    if (setup_.stamp)
        settings.stamp = setup_.stamp;
    if (cColor->isChecked()) {
        if (styles_.styleIndex() == StyleList::NoSelection) {
            ShowErrorBox(NoStyleMessage);
            return;
        }
        settings.style = TakeStyleSnapshot(styles_.styleIndex());
    }
    const std::vector<std::string> range = ConversionRange(entries(), lFiles->currentRow(), all);
    if (range.empty()) {
        ShowErrorBox(NoCurrentEntryMessage);
        return;
    }

    // Its destructor brings the cursor back if ConvertFiles() throws.
    WaitCursor hourglass;
    // No events are handled until the run ends, so no handler can run inside it.
    const std::vector<FileOutcome> outcomes = ConvertFiles(range, settings);
    // The run may have written the current entry's page, so sizes and preview are refreshed even
    // when some files failed. The cursor is restored before the box, which waits for the user.
    lFilesClick();
    hourglass.restore();
    if (const std::string failures = FailureReport(outcomes); !failures.empty())
        ShowErrorBox(failures);
}

// --- program entry --------------------------------------------------------

int RunLanterna(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lanterna");
    QApplication::setWindowIcon(LanternIcon());
    InstallFontStandIns();
    TfPri window;
    window.show();
    return app.exec();
}

} // namespace lanterna
