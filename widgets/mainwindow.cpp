/*
 * Shows the main window and links it to the presenter that decides what happens. Clicks, list
 * moves, drops, key presses and timer ticks call the presenter; it acts on the window through the
 * MainView methods, which translate between Qt's types and standard ones. Construction runs in a
 * fixed order: controls, tab order, connections, first layout, then the presenter's FormCreate.
 * RunLanterna prepares the application and runs the window.
 */
#include "widgets/mainwindow.h"
#include "widgets/messagebox.h"

#include "shell/mainlayout.h"
#include "widgets/about.h"
#include "widgets/corelbutton.h"
#include "widgets/editor.h"
#include "widgets/fonts.h"
#include "widgets/icon.h"
#include "widgets/localtext.h"
#include "widgets/preview.h"
#include "widgets/progress.h"
#include "widgets/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace lanterna {

namespace {

QRect ToQRect(const Place& place)
{
    return {place.left, place.top, place.width, place.height};
}

// Name, text, hint, place and font from the window's table.
template <class W>
W* Laid(W* control)
{
    // The row is looked up by object name, so Named must have been applied before Laid.
    const ControlSpec& row = MainControl(control->objectName().toStdString());
    // A row without a width gives only a position; the control keeps its own size.
    if (row.place.width > 0)
        control->setGeometry(ToQRect(row.place));
    else
        control->move(row.place.left, row.place.top);
    if (*row.hint)
        control->setToolTip(QString::fromLatin1(row.hint));
    // A null face leaves the control with the font it inherits from the window.
    if (row.font.face)
        control->setFont(WindowFont(QString::fromLatin1(row.font.face), row.font.pixelHeight));
    if (row.textColor != WindowTextColor) {
        QPalette palette = control->palette();
        // The table's colour has red in the low byte: 0x00FF0000 comes out as pure blue.
        palette.setColor(QPalette::WindowText,
                         QColor::fromRgb(row.textColor & 0xFF, (row.textColor >> 8) & 0xFF,
                                         (row.textColor >> 16) & 0xFF));
        control->setPalette(palette);
        // The window's background role would otherwise make the text
        // the button-text colour.
        control->setForegroundRole(QPalette::WindowText);
    }
    return control;
}

QString TextOf(const char* name)
{
    return QString::fromLatin1(MainControl(name).text);
}

TCorelButton* Button(const char* name, QWidget* parent)
{
    return Laid(Named(new TCorelButton(TextOf(name), parent), name));
}

QLabel* Label(const char* name, QWidget* parent)
{
    QLabel* label = Laid(Named(new QLabel(TextOf(name), parent), name));
    // Sized after Laid, because the row's font decides how much room the text takes.
    label->adjustSize();
    return label;
}

// Delete is the one key passed on by its code; every other key becomes NoKey.
VirtualKey VirtualKeyOf(int qtKey)
{
    return qtKey == Qt::Key_Delete ? KeyDelete : NoKey;
}

} // namespace

// The presenter is built from setup_, not from the parameter, which has been moved from by then.
// setup_ must therefore be declared before presenter_.
TfPri::TfPri(MainWindowSetup setup, QWidget* parent)
    : QWidget(parent)
    , setup_(std::move(setup))
    , presenter_(*this, {setup_.startPageFolder, setup_.stamp, setup_.jobs, setup_.clock})
{
    setObjectName(QString::fromLatin1(MainWindow.name));
    setWindowTitle(QString::fromLatin1(MainWindow.caption));
    setWindowIcon(LanternIcon());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFont(WindowFont(QString::fromLatin1(MainWindow.font.face), MainWindow.font.pixelHeight));
    buildControls();
    setTabOrder();
    connectHandlers();
    setMinimumSize(FirstClientSize);
    resize(FirstClientSize);
    // A hidden window gets no resize event until it is shown.
    placeStretchingControls();
    CentreOnScreen(*this);
    // Last, so that whatever the presenter asks of the view finds the controls built, connected
    // and placed.
    presenter_.FormCreate();
}

// The body runs before the members and child widgets are destroyed, so the presenter can still use
// the view here.
TfPri::~TfPri()
{
    presenter_.FormClose();
}

// Parents come before their children, and a control's table place is relative to its parent. The
// parents also own the controls, so nothing here is deleted by hand.
void TfPri::buildControls()
{
    Panel1 = Named(new TBevelPanel(this), "Panel1");

    bAdd = Button("bAdd", Panel1);
    bClear = Button("bClear", Panel1);
    bConvert = Button("bConvert", Panel1);
    bConvertAll = Button("bConvertAll", Panel1);
    CorelButton4 = Button("CorelButton4", Panel1);

    Label1 = Label("Label1", Panel1);
    lPasSize = Label("lPasSize", Panel1);
    Label2 = Label("Label2", Panel1);
    lHtmSize = Label("lHtmSize", Panel1);

    lFiles = Laid(Named(new TFileList(Panel1), "lFiles"));

    GroupBox1 = Laid(Named(new QGroupBox(TextOf("GroupBox1"), Panel1), "GroupBox1"));
    cColor = Laid(Named(new QCheckBox(TextOf("cColor"), GroupBox1), "cColor"));
    cColor->setChecked(true);
    cb = Laid(Named(new QComboBox(GroupBox1), "cb"));
    CorelButton1 = Button("CorelButton1", GroupBox1);
    CorelButton3 = Button("CorelButton3", GroupBox1);
    CorelButton2 = Button("CorelButton2", GroupBox1);

    // Bevel1, Panel2 and wb get no place from the table here; placeStretchingControls sets it from
    // the window's size.
    Bevel1 = Named(new QFrame(Panel1), "Bevel1");
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Raised);
    Panel2 = Named(new TBevelPanel(Panel1), "Panel2");
    wb = Named(new TPreview(Panel2), "wb");

    runTimer = new QTimer(this);
    // Short against the 100 ms the window may go without handling events.
    runTimer->setInterval(40);
}

// Links each control to the one before it: names A, B, C give the pairs A-B and B-C. Controls are
// found by object name, so buildControls must have run and each name in the table must belong to a
// control.
void TfPri::setTabOrder()
{
    QWidget* previous = nullptr;
    for (const char* name : MainTabOrder) {
        auto* control = findChild<QWidget*>(QString::fromLatin1(name));
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void TfPri::connectHandlers()
{
    // The handlers keep a plain pointer to presenter_, which is a member of the window and so
    // keeps its address for the window's lifetime.
    MainPresenter* const p = &presenter_;
    connect(bAdd, &QPushButton::clicked, this, [p] { p->bAddClick(); });
    connect(bClear, &QPushButton::clicked, this, [p] { p->bClearClick(); });
    connect(lFiles, &TFileList::clickedOrMoved, this, [p] { p->lFilesClick(); });
    connect(lFiles, &TFileList::pathsDropped, this, [p](const QStringList& dropped) {
        // The whole drop reaches the presenter in one call, as paths in the file system's own
        // bytes.
        std::vector<std::string> paths;
        for (const QString& path : dropped)
            paths.push_back(ToPath(path));
        p->lFilesDrop(paths);
    });
    connect(bConvert, &QPushButton::clicked, this, [p] { p->bConvertClick(false); });
    connect(bConvertAll, &QPushButton::clicked, this, [p] { p->bConvertClick(true); });
    // `activated` comes from the user only; code that sets the selection
    // does not raise it.
    connect(cb, &QComboBox::activated, this, [p](int position) { p->cbChange(position); });
    connect(CorelButton1, &QPushButton::clicked, this, [p] { p->CorelButton1Click(); });
    connect(CorelButton3, &QPushButton::clicked, this, [p] { p->CorelButton3Click(); });
    connect(CorelButton2, &QPushButton::clicked, this, [p] { p->CorelButton2Click(); });
    connect(CorelButton4, &QPushButton::clicked, this, [p] { p->CorelButton4Click(); });
    connect(runTimer, &QTimer::timeout, this, [p] { p->convertTick(); });
    lFiles->installEventFilter(this);
}

void TfPri::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeStretchingControls();
}

// The order matters: Panel1's new size feeds PlacesForPanel, and Panel2's feeds the preview. The
// preview stays 2 pixels inside its frame, so a 300 by 200 frame holds a 296 by 196 preview.
void TfPri::placeStretchingControls()
{
    Panel1->setGeometry(rect());
    const StretchingPlaces places = PlacesForPanel(Panel1->width(), Panel1->height());
    Bevel1->setGeometry(ToQRect(places.bevel));
    Panel2->setGeometry(ToQRect(places.previewFrame));
    wb->setGeometry(Panel2->rect().adjusted(2, 2, -2, -2));
    CorelButton4->setGeometry(ToQRect(places.aboutButton));
}

bool TfPri::eventFilter(QObject* watched, QEvent* event)
{
    // Keys are reported before the list acts on them, so the presenter sees the current row and
    // selection as they were.
    if (watched == lFiles && event->type() == QEvent::KeyPress)
        presenter_.lFilesKeyDown(VirtualKeyOf(static_cast<QKeyEvent*>(event)->key()));
    // The list itself still gets every key.
    return QWidget::eventFilter(watched, event);
}

// --- MainView -------------------------------------------------------------

int TfPri::entryCount() const
{
    return lFiles->count();
}

std::string TfPri::entry(int position) const
{
    // The row's text is the stored path itself, so it must stay the full path. The position must
    // be an existing row, as item() gives null for others.
    return ToPath(lFiles->item(position)->text());
}

bool TfPri::isEntrySelected(int position) const
{
    return lFiles->item(position)->isSelected();
}

int TfPri::currentEntry() const
{
    return lFiles->currentRow();
}

// The presenter's own changes to the list are not the user's: they report
// no move of the current entry.

void TfPri::setCurrentEntry(int position)
{
    const QSignalBlocker quiet(lFiles);
    // NoUpdate moves the current row without changing which rows are selected.
    lFiles->setCurrentRow(position, QItemSelectionModel::NoUpdate);
}

void TfPri::appendEntry(const std::string& path)
{
    const QSignalBlocker quiet(lFiles);
    auto* item = new QListWidgetItem(FromPath(path));
    // The row may show the path shortened; its hint shows it whole.
    item->setToolTip(item->text());
    lFiles->addItem(item);
}

void TfPri::removeEntry(int position)
{
    const QSignalBlocker quiet(lFiles);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lFiles->takeItem(position);
}

void TfPri::setPasSize(const std::string& text)
{
    lPasSize->setText(QString::fromStdString(text));
    // The label is fitted again at each change, or a longer number would be cut at the old width.
    lPasSize->adjustSize();
}

void TfPri::setHtmSize(const std::string& text)
{
    lHtmSize->setText(QString::fromStdString(text));
    lHtmSize->adjustSize();
}

std::string TfPri::thousandsSeparator() const
{
    // The result is UTF-8 and can be longer than one byte, as with the no-break space some locales
    // use.
    return QLocale().groupSeparator().toStdString();
}

void TfPri::navigate(const std::string& pagePath)
{
    wb->navigate(FromPath(pagePath));
}

// Signals are blocked because clearing and filling the box move its current index. Names may be
// shortened for display, so a style is identified by its position, not by the text shown. A
// selected value of -1 leaves nothing chosen.
void TfPri::showStyles(const std::vector<std::string>& names, int selected)
{
    const QSignalBlocker quiet(cb);
    cb->clear();
    for (const auto& name : names)
        cb->addItem(ShownStyleName(name));
    cb->setCurrentIndex(selected);
}

bool TfPri::colouringOn() const
{
    return cColor->isChecked();
}

std::vector<std::string> TfPri::chooseFiles(const std::vector<std::string>& filters,
                                            const std::string& folder)
{
    // A chooser given in the setup replaces the dialog altogether; filters and folder are then not
    // used.
    if (setup_.chooseFiles)
        return setup_.chooseFiles();
    QFileDialog open(this);
    open.setObjectName("openDialog");
    if (!folder.empty())
        open.setDirectory(FromPath(folder));
    open.setFileMode(QFileDialog::ExistingFiles);
    open.setDefaultSuffix("pas");
    open.setOption(QFileDialog::HideNameFilterDetails);
    QStringList names;
    for (const auto& filter : filters)
        names << QString::fromStdString(filter);
    open.setNameFilters(names);
    // Needs at least one filter in the list, since first() may not be called on an empty one.
    open.selectNameFilter(names.first());
    std::vector<std::string> chosen;
    if (open.exec() == QDialog::Accepted) {
        for (const QString& file : open.selectedFiles())
            chosen.push_back(ToPath(file));
    }
    // Empty when the user cancels.
    return chosen;
}

void TfPri::setWaitCursor(bool waiting)
{
    // Qt stacks override cursors, so each call with true needs exactly one later call with false.
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TfPri::enableControls(std::span<const char* const> names, bool enabled)
{
    // Each name must be the object name of a control in this window; findChild gives null for any
    // other.
    for (const char* name : names)
        findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(enabled);
}

void TfPri::startTicking()
{
    // Each timeout calls convertTick from the event loop, so the window handles other events
    // between ticks. Starting a timer that already runs restarts its interval.
    runTimer->start();
}

void TfPri::stopTicking()
{
    runTimer->stop();
}

void TfPri::showProgress(const std::string& text, int done, int total, bool cancellable)
{
    // Made at the first report and kept for later ones; hideProgress only hides it. Its cancel
    // callback leads to the presenter's bCancelClick.
    if (!progress)
        progress = new TfProgress(this, [p = &presenter_] { p->bCancelClick(); });
    progress->showProgress(QString::fromStdString(text), done, total, cancellable);
}

void TfPri::hideProgress()
{
    if (progress)
        progress->hide();
}

void TfPri::openStyleEditor(StyleEditorHost& host)
{
    // Returns only when the editor closes, so the host must stay alive until then.
    RunStyleEditor(host, this);
}

void TfPri::openAboutBox()
{
    RunAboutBox(this);
}

// --- program entry --------------------------------------------------------

int RunLanterna(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lanterna");
    QApplication::setWindowIcon(LanternIcon());
    // Comes before the window is built, because its labels size themselves by the fonts in effect
    // at that time.
    InstallFontStandIns();
    InstallQtBoxes();
    // Declared after app and so destroyed before it: FormClose runs while the application object
    // still exists.
    TfPri window;
    window.show();
    return app.exec();
}

} // namespace lanterna
