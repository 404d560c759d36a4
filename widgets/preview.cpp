#include "widgets/preview.h"

#include "shell/previewtext.h"
#include "support/readfile.h"
#include "widgets/corelbutton.h"
#include "widgets/localtext.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextBlock>

#include <algorithm>
#include <array>

namespace lanterna {

namespace {

// Windows-1252 where it differs from Latin-1: 0x80 to 0x9F. The five bytes
// the code page leaves unassigned keep their Latin-1 control meaning.
constexpr std::array<char16_t, 32> Cp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString DecodeCp1252(const QByteArray& bytes)
{
    QString text;
    text.resize(bytes.size());
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = byte >= 0x80 && byte < 0xA0 ? QChar(Cp1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

// An empty resource rather than none: for none, QTextDocument would try to
// open the file itself, on this thread, FIFO or not.
QVariant MissingResource()
{
    return QByteArray("", 0);
}

QString CannotShowNote(const QString& path, const QString& reason)
{
    return QStringLiteral("<p>The page <b>%1</b> cannot be shown: %2.</p>")
        .arg(path.toHtmlEscaped(), reason.toHtmlEscaped());
}

} // namespace

QString DecodePageBytes(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeCp1252(bytes);
}

TPreview::TPreview(QWidget* parent)
    : QTextBrowser(parent)
    , opener_([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    setFocusPolicy(Qt::NoFocus);
    // Links in a page stay inside the preview; nothing opens elsewhere.
    setOpenExternalLinks(false);

    banner_ = new QWidget(this);
    banner_->setObjectName("previewBanner");
    banner_->setAutoFillBackground(true);
    banner_->setBackgroundRole(QPalette::ToolTipBase);
    bannerText_ = new QLabel(banner_);
    bannerText_->setObjectName("previewBannerText");
    openWhole_ = new TCorelButton("Open whole page", banner_);
    openWhole_->setObjectName("previewOpenWhole");
    openWhole_->setToolTip("Show the whole page in the desktop's web browser");
    openWhole_->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(banner_);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(bannerText_, 1);
    row->addWidget(openWhole_);
    banner_->hide();
    connect(openWhole_, &QPushButton::clicked, this,
            [this] { opener_(QUrl::fromLocalFile(pagePath_)); });
}

void TPreview::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    placeBanner();
}

bool TPreview::viewportEvent(QEvent* event)
{
    // The page area narrows when its scroll bar comes up, with no resize of
    // the preview itself.
    if (event->type() == QEvent::Resize)
        placeBanner();
    return QTextBrowser::viewportEvent(event);
}

void TPreview::placeBanner()
{
    // Over the page area only, so the scroll bar beside it never covers
    // the banner's button.
    const QRect inside = contentsRect();
    banner_->setGeometry(inside.left(), inside.top(), viewport()->width(),
                         banner_->sizeHint().height());
}

void TPreview::showBanner(bool shown, qint64 pageSize, qint64 shownSize)
{
    showsPart_ = shown;
    banner_->setVisible(shown);
    setViewportMargins(0, shown ? banner_->sizeHint().height() : 0, 0, 0);
    if (!shown)
        return;
    const QLocale locale;
    bannerText_->setText(
        QStringLiteral("Large page (%1 bytes): the preview shows the first %2 bytes.")
            .arg(locale.toString(pageSize), locale.toString(shownSize)));
    placeBanner();
}

void TPreview::navigate(const QString& path)
{
    pagePath_ = path;
    const QUrl url = QUrl::fromLocalFile(path);
    if (source() != url) {
        setSource(url, QTextDocument::HtmlResource);
        return;
    }
    // The same page again (converted afresh) stays where the reader was.
    const int across = horizontalScrollBar()->value();
    const int down = verticalScrollBar()->value();
    reload();
    layOutWholePage();
    horizontalScrollBar()->setValue(across);
    verticalScrollBar()->setValue(down);
}

void TPreview::layOutWholePage()
{
    // The layout runs lazily; asking where the last block lies finishes it,
    // so the scroll bars have their full range.
    document()->documentLayout()->blockBoundingRect(document()->lastBlock());
}

QVariant TPreview::loadResource(int type, const QUrl& name)
{
    // A page's pictures and style sheets are named relative to the page,
    // which may not be source() yet while it is being laid out.
    const QUrl url = name.isRelative() ? QUrl::fromLocalFile(pagePath_).resolved(name) : name;
    if (url.scheme() == QLatin1String("qrc"))
        return QTextBrowser::loadResource(type, name);
    // Nothing from elsewhere: the preview shows local pages only.
    if (!url.isLocalFile())
        return MissingResource();
    if (type != QTextDocument::HtmlResource)
        return readResource(url.toLocalFile());
    ++loadCount_;
    return readPage(url.toLocalFile());
}

QVariant TPreview::readResource(const QString& path)
{
    // Read here rather than by QTextBrowser, which would open a FIFO and
    // wait on it, or read a device such as /dev/zero without end.
    try {
        const auto bytes = ReadRegularFileHead(ToPath(path), ResourceByteLimit);
        if (bytes.size <= static_cast<std::int64_t>(ResourceByteLimit))
            return QByteArray::fromStdString(bytes.bytes);
    } catch (const std::exception&) {
    }
    return MissingResource();
}

QVariant TPreview::readPage(const QString& path)
{
    // Only the part that will be shown is read: a page of many megabytes
    // costs no more memory than one of one megabyte.
    FileHead head;
    try {
        head = ReadRegularFileHead(ToPath(path), PreviewByteLimit + 1);
    } catch (const FileError& error) {
        showBanner(false, 0, 0);
        return CannotShowNote(path, FromStored(error.reason()));
    }
    const std::string_view bytes = head.bytes;
    const auto shown = static_cast<qsizetype>(PreviewLength(bytes));
    const qint64 pageSize = std::max<qint64>(head.size, static_cast<qint64>(bytes.size()));
    showBanner(shown < pageSize, pageSize, shown);
    return DecodePageBytes(QByteArray(bytes.data(), shown));
}

} // namespace lanterna
