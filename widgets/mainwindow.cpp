/*
 * Connects Qt to the main presenter in both directions. Signals, timer ticks, key presses and
 * drops are turned into plain rows, paths and key codes and passed to presenter_, which answers by
 * calling the MainView methods that change the widgets. The constructor depends on its order:
 * controls are built and looked up by name, then wired and placed, and the presenter starts last.
 * Text crosses between Qt strings and stored bytes on the way, and changes made for the presenter
 * block the widget's signals so that they do not come back as user input. RunLanterna sets up the
 * application around one such window.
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
#include "widgets/tablecontrols.h"
#include "widgets/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

namespace lanterna {

namespace {

QRect ToQRect(const Place& place)
{
    return {place.left, place.top, place.width, place.height};
}

// Keys without a code of their own become NoKey; the presenter is still told of them.
VirtualKey VirtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Delete:
        return KeyDelete;
    case Qt::Key_C:
        return KeyC;
    default:
        return NoKey;
    }
}

// The rich text goes under both names programs ask for it by; the two share
// one copy of the bytes.
QStringList MimeTypesOf(ClipboardKind kind)
{
    switch (kind) {
    case ClipboardKind::Html:
        return {QStringLiteral("text/html")};
    case ClipboardKind::Rtf:
        return {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")};
    case ClipboardKind::PlainText:
        return {QStringLiteral("text/plain")};
    }
    return {};
}

} // namespace

// The presenter is built from setup_, not from the parameter, which has been moved from by then.
// This works because setup_ is declared before presenter_ in the class.
TfPri::TfPri(MainWindowSetup setup, QWidget* parent)
    : QWidget(parent)
    , setup_(std::move(setup))
    , presenter_(*this, {setup_.startPageFolder, setup_.stamp, setup_.jobs, setup_.clock,
                         setup_.namedPaths})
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
    // Comes last because the presenter may call back into the view, whose methods use the controls
    // without checking for null.
    presenter_.FormCreate();
}

TfPri::~TfPri()
{
    // Runs in the destructor's body, while the presenter, the child widgets and this class's
    // MainView overrides are all still usable.
    presenter_.FormClose();
}

template <class W>
W* TfPri::control(MainName name) const
{
    return ChildNamed<W>(*this, name.text());
}

void TfPri::buildControls()
{
    BuildControls(*this, MainControls);
    // These pointers are shortcuts to child widgets, which belong to their Qt parents and are not
    // deleted here.
    Panel1 = control<QFrame>("Panel1");
    lFiles = control<TFileList>("lFiles");
    cb = control<QComboBox>("cb");
    cColor = control<QCheckBox>("cColor");
    cColor->setChecked(true);
    lPasSize = control<QLabel>("lPasSize");
    lHtmSize = control<QLabel>("lHtmSize");
    CorelButton4 = control<QPushButton>("CorelButton4");
    Bevel1 = control<QFrame>("Bevel1");
    Panel2 = control<QFrame>("Panel2");
    wb = control<TPreview>("wb");

    buildCopyMenu();
    runTimer = new QTimer(this);
    // Short against the 100 ms the window may go without handling events.
    runTimer->setInterval(40);
}

void TfPri::buildCopyMenu()
{
    copyMenu = new QMenu(this);
    copyMenu->addAction(QString::fromLatin1(CopyMenuCaption), this,
                        [this] { presenter_.lFilesCopyClick(); });
    lFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lFiles, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& place) { openCopyMenu(place); });
}

void TfPri::openCopyMenu(const QPoint& place)
{
    // Both itemAt and the signal's position use viewport coordinates, hence the viewport's
    // mapToGlobal below. A click below the last entry finds no item and is reported as row -1.
    const QListWidgetItem* item = lFiles->itemAt(place);
    if (presenter_.lFilesContextMenu(item ? lFiles->row(item) : -1))
        copyMenu->popup(lFiles->viewport()->mapToGlobal(place));
}

void TfPri::setTabOrder()
{
    // Links neighbours in pairs: names A, B, C give the calls (A, B) and (B, C). The call is
    // qualified because this method hides QWidget's static function of the same name.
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
    MainPresenter* const p = &presenter_;
    const auto clicked = [this](MainName name, auto handler) {
        // The handlers take no argument, so Qt drops the checked flag that the clicked signal
        // carries.
        connect(control<QPushButton>(name), &QPushButton::clicked, this, handler);
    };
    clicked("bAdd", [p] { p->bAddClick(); });
    clicked("bClear", [p] { p->bClearClick(); });
    connect(lFiles, &TFileList::itemSelectionChanged, this, [this] { reportSelection(); });
    // The focus mark's move first, so the refresh shows the entry it went to.
    connect(lFiles, &TFileList::clickedOrMoved, this, [this, p] {
        p->lFilesMove(lFiles->currentRow());
        p->lFilesClick();
    });
    connect(lFiles, &TFileList::pathsDropped, this, [p](const QStringList& dropped) {
        std::vector<std::string> paths;
        for (const QString& path : dropped)
            paths.push_back(ToPath(path));
        p->lFilesDrop(paths);
    });
    clicked("bConvert", [p] { p->bConvertClick(false); });
    clicked("bConvertAll", [p] { p->bConvertClick(true); });
    // `activated` comes from the user only; code that sets the selection
    // does not raise it.
    connect(cb, &QComboBox::activated, this, [p](int position) { p->cbChange(position); });
    clicked("CorelButton1", [p] { p->CorelButton1Click(); });
    clicked("CorelButton3", [p] { p->CorelButton3Click(); });
    clicked("CorelButton2", [p] { p->CorelButton2Click(); });
    clicked("CorelButton4", [p] { p->CorelButton4Click(); });
    connect(runTimer, &QTimer::timeout, this, [p] { p->convertTick(); });
    // Key presses on the list and drags over the style box reach the presenter through
    // eventFilter, not through signals.
    lFiles->installEventFilter(this);
    cb->setAcceptDrops(true);
    cb->installEventFilter(this);
}

void TfPri::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeStretchingControls();
}

void TfPri::placeStretchingControls()
{
    // Panel1 must take the window's new size first, since the other places are worked out from its
    // width and height.
    Panel1->setGeometry(rect());
    const StretchingPlaces places = PlacesForPanel(Panel1->width(), Panel1->height());
    Bevel1->setGeometry(ToQRect(places.bevel));
    Panel2->setGeometry(ToQRect(places.previewFrame));
    // Leaves 2 pixels of the frame free on each side: a frame of 100 by 80 gives a preview of 96
    // by 76 at (2, 2).
    wb->setGeometry(Panel2->rect().adjusted(2, 2, -2, -2));
    CorelButton4->setGeometry(ToQRect(places.aboutButton));
}

// Style files dragged from a file manager onto the style list.
bool TfPri::styleListDragEvent(QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    // One cast serves all three types, because Qt derives its drag-enter and drag-move events from
    // QDropEvent.
    auto* drag = static_cast<QDropEvent*>(event);
    const QStringList dropped = DroppedLocalPaths(drag->mimeData());
    if (dropped.isEmpty()) {
        // Refuses drags that carry no local file. Returning true still ends the handling here, so
        // the combo box does not get to judge the drag itself.
        drag->ignore();
        return true;
    }
    drag->acceptProposedAction();
    // Entering and moving just signal that the files are welcome; the paths are handed over once,
    // at the drop.
    if (type == QEvent::Drop) {
        std::vector<std::string> paths;
        for (const QString& path : dropped)
            paths.push_back(ToPath(path));
        presenter_.cbDrop(paths);
    }
    return true;
}

bool TfPri::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cb)
        return styleListDragEvent(event) || QWidget::eventFilter(watched, event);
    if (watched != lFiles || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool withCtrl = key->modifiers().testFlag(Qt::ControlModifier);
    // Told before the list handles the key. Delete, for example, reaches the presenter as
    // KeyDelete and then the list too, as the result is false.
    presenter_.lFilesKeyDown(VirtualKeyOf(key->key()), withCtrl);
    // The list itself still gets every key but Ctrl+C, with which it would
    // put its row's text over the copied forms.
    return key->key() == Qt::Key_C && withCtrl;
}

void TfPri::reportSelection()
{
    std::vector<int> rows;
    // Qt gives the selected indexes in no particular order, so the rows are not sorted. With
    // nothing selected the presenter gets an empty list.
    for (const QModelIndex& index : lFiles->selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    presenter_.lFilesSelect(rows);
}

// --- MainView -------------------------------------------------------------

// The presenter's own changes to the list are not the user's: they report
// no selection and no move of the current entry.

void TfPri::showCurrentEntry(int position)
{
    const QSignalBlocker quiet(lFiles);
    // NoUpdate moves the current entry and leaves the selection as it is.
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
    lPasSize->adjustSize();
}

void TfPri::setHtmSize(const std::string& text)
{
    lHtmSize->setText(QString::fromStdString(text));
    lHtmSize->adjustSize();
}

std::string TfPri::thousandsSeparator() const
{
    // The result is UTF-8 and can be longer than one byte, as with locales that group digits with
    // a no-break space.
    return QLocale().groupSeparator().toStdString();
}

// QTextBrowser shows every page as HTML, so the coloured source is never needed.
void TfPri::navigate(const std::string& pagePath, const ColouredSourceFunction&)
{
    wb->navigate(FromPath(pagePath));
}

void TfPri::putOnClipboard(const ClipboardForms& forms)
{
    // All forms go into one object, because each setMimeData call replaces the clipboard's whole
    // content. The clipboard takes ownership of the object, so it is not deleted here.
    auto* data = new QMimeData;
    for (const ClipboardForm& form : forms) {
        const QByteArray bytes = QByteArray::fromStdString(form.bytes);
        for (const QString& type : MimeTypesOf(form.kind))
            data->setData(type, bytes);
    }
    QApplication::clipboard()->setMimeData(data);
}

void TfPri::showStyles(const std::vector<std::string>& names, int selected)
{
    const QSignalBlocker quiet(cb);
    cb->clear();
    for (const auto& name : names)
        cb->addItem(ShownStyleName(name));
    // Has to follow the filling: a combo box makes the first item added to an empty list current
    // by itself. An index of -1 leaves nothing selected.
    cb->setCurrentIndex(selected);
}

bool TfPri::colouringOn() const
{
    return cColor->isChecked();
}

std::vector<std::string> TfPri::chooseFiles(const std::vector<std::string>& filters,
                                            const std::string& folder)
{
    // An installed function replaces the dialog entirely; the filters and the folder are then not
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
    // Needs at least one filter, as first() may not be called on an empty list.
    open.selectNameFilter(names.first());
    std::vector<std::string> chosen;
    if (open.exec() == QDialog::Accepted) {
        for (const QString& file : open.selectedFiles())
            chosen.push_back(ToPath(file));
    }
    // Empty when the dialog was cancelled.
    return chosen;
}

void TfPri::setWaitCursor(bool waiting)
{
    // Qt keeps override cursors on a stack, so each call with true needs one with false to bring
    // the normal cursor back.
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TfPri::enableControls(std::span<const char* const> names, bool enabled)
{
    // The result is used unchecked, so each name must belong to an existing child.
    for (const char* name : names)
        ChildNamed<QWidget>(*this, name)->setEnabled(enabled);
}

void TfPri::startTicking()
{
    runTimer->start();
}

void TfPri::stopTicking()
{
    runTimer->stop();
}

void TfPri::showProgress(const std::string& text, int done, int total, bool cancellable)
{
    // Created at the first call and kept afterwards; hideProgress just hides it, so later runs
    // reuse the same window and its cancel handler.
    if (!progress)
        progress = new TfProgress(this, [p = &presenter_] { p->bCancelClick(); });
    progress->showProgress(QString::fromStdString(text), done, total, cancellable);
}

void TfPri::hideProgress()
{
    // Does nothing if no progress has been shown yet.
    if (progress)
        progress->hide();
}

void TfPri::openStyleEditor(StyleEditorHost& host)
{
    RunStyleEditor(host, this);
}

void TfPri::openAboutBox()
{
    RunAboutBox(this);
}

// --- program entry --------------------------------------------------------

std::vector<std::string> NamedPathsOf(const QStringList& arguments)
{
    std::vector<std::string> paths;
    // Skips the program's own name. Started in /work with the argument unit1.pas, this gives
    // /work/unit1.pas, which stays valid if the current folder changes later.
    for (const QString& argument : arguments.mid(1))
        paths.push_back(ToPath(QFileInfo(argument).absoluteFilePath()));
    return paths;
}

int RunLanterna(int argc, char** argv)
{
    // Must exist before the icon's pixmap and any widget are made. Being declared first, it is
    // also destroyed after the window.
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lanterna");
    QApplication::setWindowIcon(LanternIcon());
    // Registered before the window is built, since its constructor already asks for these fonts.
    InstallFontStandIns();
    InstallQtBoxes();
    // Members not named here keep their defaults, so this window uses the real file dialog and
    // clock.
    TfPri window({.namedPaths = NamedPathsOf(QApplication::arguments())});
    window.show();
    return app.exec();
}

} // namespace lanterna
