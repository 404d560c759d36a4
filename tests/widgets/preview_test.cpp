// The preview's reading of pages: character sets, unreadable pages, and
// pages too large to lay out at once.
#include "widgets/preview.h"
#include "shell/previewtext.h"
#include "common/tempdir.h"

#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace lanterna {
namespace {

TEST(PreviewLength, CutsALargePageAfterTheLastLineBreakWithinTheLimit)
{
    // The length is that of the part kept. In "ab\r\ncd\r\nefgh" with limit 10 the first ten bytes
    // end in "ef", and the last break before them ends at byte 8. A page of exactly ten bytes is
    // kept whole, and twelve letters without a break are cut at the limit itself. In the last case
    // the limit falls between CR and LF, and the length is still 10, not 11.
    const struct {
        const char* page;
        std::size_t limit;
        std::size_t length;
    } cases[] = {
        {"short", 10, 5},          {"exactly10!", 10, 10},   {"ab\r\ncd\r\nefgh", 10, 8},
        {"ab\ncd\nefghij", 10, 6}, {"abcdefghijkl", 10, 10}, {"abcdefghi\r\nx", 10, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewLength(c.page, c.limit), c.length) << c.page;
}

TEST(DecodePageBytes, ReadsValidUtf8AsUtf8AndAnythingElseAsWindows1252)
{
    EXPECT_EQ(DecodePageBytes("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
    // A lone E9 byte is not valid UTF-8, so the whole text is read as Windows-1252. 80 and 93 are
    // the euro sign and the left double quote there but control characters in Latin-1, so reading
    // it as Latin-1 would fail here.
    EXPECT_EQ(DecodePageBytes("caf\xe9 \x80 \x93"),
              QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9c"));
    // The length is given because a C string would end at the zero byte; the decoder has to carry
    // that byte through.
    EXPECT_EQ(DecodePageBytes(QByteArray("a\0b", 3)), QString::fromUtf8("a\0b", 3));
}

class PreviewTest : public testing::Test {
protected:
    QString Page(const char* name, const std::string& bytes)
    {
        const std::string path = folder.file(name);
        test::WriteFileBytes(path, bytes);
        return QString::fromStdString(path);
    }
    QWidget* Banner() { return preview.findChild<QWidget*>("previewBanner"); }

    test::TempDir folder;
    TPreview preview;
};

TEST_F(PreviewTest, APageThatCannotBeReadShowsANoteInsteadOfNothing)
{
    preview.navigate(QString::fromStdString(folder.file("missing.htm")));
    EXPECT_TRUE(preview.toPlainText().contains("cannot be shown"));
    EXPECT_TRUE(preview.toPlainText().contains("missing.htm"));
}

// The picture the preview holds for `name`: the bytes it read, or the
// pixmap the layout made of them.
QImage PictureOf(TPreview& preview, const char* name)
{
    // When the document holds nothing under the name, the variant is invalid, its byte array is
    // empty and the image made from it is null. The tests below rely on that to tell a missing
    // picture.
    const QVariant resource =
        preview.document()->resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.userType() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return QImage::fromData(resource.toByteArray());
}

// Pictures that would hang the window's thread (a FIFO waits for a writer)
// or never end (/dev/zero) show as missing; the page around them is shown.
TEST_F(PreviewTest, PicturesThatAreNoRegularFilesShowAsMissingAndNothingHangs)
{
    ASSERT_EQ(mkfifo(folder.file("pic.png").c_str(), 0644), 0);
    // The link has an ordinary picture name inside the page's folder, so the name alone does not
    // reveal the device behind it. The page also names the device directly.
    std::filesystem::create_symlink("/dev/zero", folder.path() / "zero.png");
    // A picture of the largest size allowed and one a byte larger.
    test::WriteFileBytes(folder.file("big.css"), std::string(ResourceByteLimit + 1, ' '));
    const QString path = Page(
        "pictures.htm", "<HTML><BODY><P>before</P><IMG SRC=\"pic.png\"><IMG SRC=\"zero.png\">"
                        "<IMG SRC=\"/dev/zero\"><IMG SRC=\"big.css\"><P>after</P></BODY></HTML>");
    preview.show();
    preview.navigate(path);
    EXPECT_TRUE(preview.toPlainText().contains("after"));
    // The window still answers: an event posted now is handled.
    bool handled = false;
    // Queued, so the call runs only when the event loop turns inside qWaitFor; a direct call would
    // succeed even if the loop were stuck.
    QMetaObject::invokeMethod(
        &preview, [&] { handled = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return handled; }));
    for (const char* name : {"pic.png", "zero.png", "/dev/zero", "big.css"})
        EXPECT_TRUE(PictureOf(preview, name).isNull()) << name;
}

TEST_F(PreviewTest, PicturesBesideThePageAreShown)
{
    // Unequal sides, so that the size check would notice width and height exchanged.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.file("red.png"))));
    preview.navigate(Page("picture.htm", "<HTML><BODY><IMG SRC=\"red.png\"></BODY></HTML>"));
    EXPECT_EQ(PictureOf(preview, "red.png").size(), QSize(3, 2));
}

TEST_F(PreviewTest, APageThatIsNoRegularFileShowsANote)
{
    ASSERT_EQ(mkfifo(folder.file("fifo.htm").c_str(), 0644), 0);
    for (const std::string& page : {folder.file("fifo.htm"), std::string("/dev/zero")}) {
        preview.navigate(QString::fromStdString(page));
        EXPECT_TRUE(preview.toPlainText().contains("cannot be shown: not a regular file"))
            << preview.toPlainText().toStdString();
    }
}

TEST_F(PreviewTest, ALargePageShowsItsFirstPartUnderABannerThatOpensTheWholePage)
{
    std::string page = "<HTML><BODY><PRE>\r\n";
    // The page runs at least 500,000 bytes past the limit, which puts LAST LINE well outside the
    // part shown.
    while (page.size() < PreviewByteLimit + 500'000)
        page += "line of the page\r\n";
    page += "LAST LINE\r\n</PRE></BODY></HTML>\r\n";
    const QString path = Page("large.htm", page);
    QUrl opened;
    // Records the address, so the test can compare it after the click.
    preview.setPageOpener([&](const QUrl& url) { opened = url; });
    preview.show();

    preview.navigate(path);
    EXPECT_TRUE(preview.showsPart());
    EXPECT_FALSE(Banner()->isHidden());
    EXPECT_TRUE(preview.toPlainText().contains("line of the page"));
    EXPECT_FALSE(preview.toPlainText().contains("LAST LINE"));
    // What is laid out on the window's thread is bounded, however large the page.
    EXPECT_LE(static_cast<std::size_t>(preview.document()->characterCount()), PreviewByteLimit);
    // The numbers go through QLocale because digit grouping depends on the machine's locale. The
    // second number is the actual cut, which can be below the limit since it falls after a line
    // break.
    EXPECT_EQ(preview.findChild<QLabel*>("previewBannerText")->text(),
              QLocale()
                  .toString(qint64(page.size()))
                  .prepend("Large page (")
                  .append(" bytes): the preview shows the first ")
                  .append(QLocale().toString(qint64(PreviewLength(page, PreviewByteLimit))))
                  .append(" bytes."));
    preview.findChild<QPushButton*>("previewOpenWhole")->click();
    EXPECT_EQ(opened, QUrl::fromLocalFile(path));

    // The same preview is used again: a small page has to clear the state and the banner left by
    // the large one.
    preview.navigate(Page("small.htm", "<P>small</P>"));
    EXPECT_FALSE(preview.showsPart());
    EXPECT_TRUE(Banner()->isHidden());
}

// Returns at least `bytes` bytes, overshooting by less than one line plus the closing tags. PRE
// keeps the long lines from wrapping, so the page scrolls sideways as well as down.
std::string LongPage(std::size_t bytes)
{
    std::string page = "<HTML><BODY><PRE>\r\n";
    for (int line = 0; page.size() < bytes; ++line)
        page += "line " + std::to_string(line) + " of a page wider than the preview, "
                + std::string(200, 'x') + "\r\n";
    return page + "</PRE></BODY></HTML>\r\n";
}

// The vertical scroll bar's left edge in the preview's coordinates.
int ScrollBarLeft(TPreview& preview)
{
    QScrollBar* bar = preview.verticalScrollBar();
    return bar->mapTo(&preview, QPoint(0, 0)).x();
}

TEST_F(PreviewTest, TheBannersButtonIsNeverCoveredByTheScrollBar)
{
    const QString path = Page("large.htm", LongPage(PreviewByteLimit + 1000));
    preview.show();
    preview.navigate(path);
    auto* button = preview.findChild<QPushButton*>("previewOpenWhole");
    // The page is loaded once and only the size changes, so the banner has to follow each resize
    // by itself.
    for (const QSize size : {QSize(200, 150), QSize(433, 300), QSize(640, 480), QSize(1000, 700)}) {
        preview.resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return preview.verticalScrollBar()->isVisible(); }))
            << size.width();
        // The point (width, 0) lies just past the button's last pixel column, so equal values mean
        // that button and bar touch without overlapping. The wait gives the layout time to settle
        // after the resize.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return button->mapTo(&preview, QPoint(button->width(), 0)).x()
                   <= ScrollBarLeft(preview);
        })) << size.width();
        EXPECT_TRUE(button->isVisible());
    }
}

TEST_F(PreviewTest, ShowingThePageShownAgainKeepsItsScrollPosition)
{
    const QString path = Page("long.htm", LongPage(200'000));
    preview.resize(300, 200);
    preview.show();
    preview.navigate(path);
    // setValue clamps to the maximum, so setting 1000 before the layout has grown that far would
    // leave a smaller value.
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.verticalScrollBar()->maximum() > 1000; }));
    preview.verticalScrollBar()->setValue(1000);
    preview.horizontalScrollBar()->setValue(50);
    const int loads = preview.loadCount();

    preview.navigate(path);
    // One more load shows that the page was read again, so the position was restored and not
    // merely left alone by a skipped navigation.
    EXPECT_EQ(preview.loadCount(), loads + 1);
    EXPECT_EQ(preview.verticalScrollBar()->value(), 1000);
    EXPECT_EQ(preview.horizontalScrollBar()->value(), 50);

    // Another page starts at its top.
    preview.navigate(Page("other.htm", LongPage(200'000)));
    EXPECT_EQ(preview.verticalScrollBar()->value(), 0);
}

} // namespace
} // namespace lanterna
