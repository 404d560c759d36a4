/*
 * Shows local pages in a text browser and decodes their bytes itself. navigate() sets or reloads
 * the source, the browser then asks loadResource() for the content, and that reads the file and
 * returns decoded text or a note.
 */
#include "app/preview.h"

#include <QFile>
#include <QStringDecoder>
#include <QUrl>

#include <array>

namespace lanterna {

namespace {

// Windows-1252 where it differs from Latin-1: 0x80 to 0x9F. The five bytes
// the code page leaves unassigned keep their Latin-1 control meaning.
constexpr std::array<char16_t, 32> Cp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Each byte gives exactly one character, so the text is sized once and filled in place. 0x80 takes
// entry 0, U+20AC; 0xE9 lies outside the table and stays U+00E9.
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

// Both values are escaped because they land in HTML. One arg() call fills both places, so a "%2"
// inside the path is left alone.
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
{
    setFocusPolicy(Qt::NoFocus);
    // Links in a page stay inside the preview; nothing opens elsewhere.
    setOpenExternalLinks(false);
}

// Setting the same source again would not read the file, hence reload().
void TPreview::navigate(const QString& path)
{
    pagePath_ = path;
    const QUrl url = QUrl::fromLocalFile(path);
    if (source() == url)
        reload();
    else
        setSource(url, QTextDocument::HtmlResource);
    emit pageShown(path);
}

QVariant TPreview::loadResource(int type, const QUrl& name)
{
    if (type != QTextDocument::HtmlResource || !name.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    // Counts failed opens too.
    ++loadCount_;
    QFile page(name.toLocalFile());
    if (!page.open(QIODevice::ReadOnly))
        return CannotShowNote(name.toLocalFile(), page.errorString());
    return DecodePageBytes(page.readAll());
}

} // namespace lanterna
