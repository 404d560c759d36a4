#pragma once
// The preview: shows the page at a local path. Pages declare no character
// set, so a page is read as UTF-8 when its bytes are valid UTF-8, else as
// Windows-1252. A page that cannot be read shows a short note instead. A page
// too large to lay out at once shows its first part under a banner that
// offers the whole page in the desktop's browser. The page and what it
// shows (pictures, style sheets) are read only from regular files, pictures
// up to ResourceByteLimit; anything else shows as missing.

#include <QByteArray>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

#include <functional>

class QLabel;

namespace lanterna {

class TCorelButton;

QString DecodePageBytes(const QByteArray& bytes);

// The largest picture or style sheet a page may show.
inline constexpr std::size_t ResourceByteLimit = 8 << 20;

class TPreview : public QTextBrowser {
    Q_OBJECT
public:
    explicit TPreview(QWidget* parent = nullptr);

    // Shows the page at `path`, read afresh even when it is the page shown,
    // which then keeps its scroll position.
    void navigate(const QString& path);
    // The path last navigated to.
    QString pagePath() const { return pagePath_; }
    // How many times a page has been read from disk.
    int loadCount() const { return loadCount_; }
    // True when the page shown is only the first part of the page.
    bool showsPart() const { return showsPart_; }

    // Opens a whole page elsewhere; the desktop's browser unless replaced.
    void setPageOpener(std::function<void(const QUrl&)> opener) { opener_ = std::move(opener); }

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void placeBanner();
    void layOutWholePage();
    QVariant readPage(const QString& path);
    QVariant readResource(const QString& path);
    void showBanner(bool shown, qint64 pageSize, qint64 shownSize);

    QString pagePath_;
    int loadCount_ = 0;
    bool showsPart_ = false;
    QWidget* banner_ = nullptr;
    QLabel* bannerText_ = nullptr;
    TCorelButton* openWhole_ = nullptr;
    std::function<void(const QUrl&)> opener_;
};

} // namespace lanterna
