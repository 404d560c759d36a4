#include "widgets/about.h"

#include "widgets/aboutpicture.h"
#include "widgets/corelbutton.h"
#include "widgets/fonts.h"
#include "shell/guard.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <qdrawutil.h>

namespace lanterna {

namespace {

// The picture's frame: a raised outer and a lowered inner bevel.
class BevelPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), false, 1);
        qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), true, 1);
    }
};

template <class W>
W* Named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

const QString AboutText = QStringLiteral("Version Beta 1\n"
                                         "\u00A9 2026 Vestrand\n"
                                         "lanterna@vestrand.example");

} // namespace

TfAbout::TfAbout(QWidget* owner)
    : QDialog(owner)
    , Panel1_(Named(new BevelPanel(this), "Panel1"))
    , Image1_(Named(new QLabel(Panel1_), "Image1"))
    , Label1_(Named(new QLabel(AboutText, this), "Label1"))
    , CorelButton1_(Named(new TCorelButton(QStringLiteral("OK"), this), "CorelButton1"))
{
    setWindowTitle(QStringLiteral("About box"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(WindowFont(QStringLiteral("MS Sans Serif"), 11));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    setFixedSize(289, 409);
    placeControls();
    showPicture();
    previewKeys();
    if (const QScreen* where = screen())
        move(where->availableGeometry().center() - rect().center());
    connect(CorelButton1_, &QAbstractButton::clicked, this, &TfAbout::CorelButton1Click);
}

void TfAbout::placeControls()
{
    Panel1_->setGeometry(8, 8, 275, 340);
    Image1_->setGeometry(2, 2, 271, 336);
    Label1_->setGeometry(8, 352, 273, 49);
    Label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1_->setWordWrap(true);
    Label1_->setFont(WindowFont(QStringLiteral("Tahoma"), 13));
    CorelButton1_->setGeometry(256, 380, 27, 23);
    CorelButton1_->setDefault(true);
    CorelButton1_->setFocus();
}

void TfAbout::showPicture()
{
    // A picture that cannot be read is reported; the box still opens.
    Guarded([&] {
        const JpegPicture picture = DecodeJpeg(AboutPictureJpeg());
        Image1_->setPixmap(QPixmap::fromImage(picture.image));
        Image1_->resize(picture.image.size());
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
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Guarded([&] { close(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfAbout::CorelButton1Click()
{
    Guarded([&] { close(); });
}

void RunAboutBox(QWidget* owner)
{
    // A fresh box at every opening, gone when it closes.
    TfAbout box(owner);
    box.exec();
}

} // namespace lanterna
