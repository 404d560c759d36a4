#pragma once
// The preview: shows the page at a local path. Pages declare no character
// set, so a page is read as UTF-8 when its bytes are valid UTF-8, else as
// Windows-1252. A page that cannot be read shows a short note instead.

#include <QByteArray>
#include <QString>
#include <QTextBrowser>

namespace lanterna {

QString DecodePageBytes(const QByteArray& bytes);

class TPreview : public QTextBrowser {
    Q_OBJECT
public:
    explicit TPreview(QWidget* parent = nullptr);

    // Shows the page at `path`, read afresh even when it is the page shown.
    void navigate(const QString& path);
    // The path last navigated to.
    QString pagePath() const { return pagePath_; }
    // How many times a page has been read from disk.
    int loadCount() const { return loadCount_; }

signals:
    void pageShown(const QString& path);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QString pagePath_;
    int loadCount_ = 0;
};

} // namespace lanterna
