/*
 * Builds a fixed-size dialog from the AboutControls table and hands its input to the presenter,
 * which closes it through closeDialog. The constructor creates the controls, looks up the picture
 * label and the button by name, loads the picture and installs the key filter. A key press becomes
 * a character that FormKeyPress sees before the focused control does, while a click on the button
 * goes to CorelButton1Click. RunAboutBox keeps one such dialog open until the user is done with
 * it.
 */
#include "widgets/about.h"

#include "shell/aboutlayout.h"
#include "shell/guard.h"
#include "widgets/aboutpicture.h"
#include "widgets/corelbutton.h"
#include "widgets/widgets.h"
#include "widgets/fonts.h"
#include "widgets/tablecontrols.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace lanterna {

namespace {

// The character a key types; Esc types code 27 whatever the platform says.
char CharacterOf(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return EscapeCharacter;
    const QString text = event->text();
    // Keys that type nothing, several characters, or one character outside Latin-1 come out as
    // '\0'.
    return text.size() == 1 ? text.front().toLatin1() : '\0';
}

} // namespace

TfAbout::TfAbout(QWidget* owner)
    : QDialog(owner)
    , presenter_(*this)
{
    setObjectName(QString::fromLatin1(AboutWindow.name));
    setWindowTitle(QString::fromLatin1(AboutWindow.caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(WindowFont(QString::fromLatin1(AboutWindow.font.face), AboutWindow.font.pixelHeight));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFixedSize(AboutWindow.clientWidth, AboutWindow.clientHeight);
    // The controls come first: showPicture writes to Image1_, and previewKeys reaches just the
    // children that exist when it runs.
    buildControls();
    showPicture();
    previewKeys();
    CentreOnScreen(*this);
    connect(CorelButton1_, &QAbstractButton::clicked, this,
            [this] { presenter_.CorelButton1Click(); });
}

void TfAbout::buildControls()
{
    BuildControls(*this, AboutControls);
    Image1_ = ChildNamed<QLabel>(*this, AboutName("Image1").text());
    CorelButton1_ = ChildNamed<TCorelButton>(*this, AboutName("CorelButton1").text());
    CorelButton1_->setDefault(true);
    CorelButton1_->setFocus();
}

void TfAbout::showPicture()
{
    // A picture that cannot be read is reported; the box still opens.
    Guarded([&] {
        const QImage image = ImageOf(DecodeJpeg(AboutPictureJpeg(), PixelOrder::RedGreenBlue));
        Image1_->setPixmap(QPixmap::fromImage(image));
        Image1_->resize(image.size());
    });
}

void TfAbout::previewKeys()
{
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool TfAbout::eventFilter(QObject* watched, QEvent* event)
{
    // When the presenter returns true the key stops here; otherwise it goes on to the watched
    // widget.
    if (event->type() == QEvent::KeyPress
        && presenter_.FormKeyPress(CharacterOf(static_cast<QKeyEvent*>(event))))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TfAbout::closeDialog()
{
    close();
}

void RunAboutBox(QWidget* owner)
{
    // A fresh box at every opening, gone when it closes.
    TfAbout box(owner);
    box.exec();
}

} // namespace lanterna
