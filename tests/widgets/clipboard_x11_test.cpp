// The copied forms as another program on the X display gets them: xclip
// asks the window, which owns the clipboard, for each type in turn. The
// suite runs on a display of its own (xvfb-run, see CMakeLists.txt).
#include "common/copiedforms.h"
#include "mainwindow_fixture.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <string>

namespace lanterna::test {
namespace {

struct ReadBack {
    std::string out;
    std::string failure;
};

// What `xclip -o -selection clipboard -t TYPE` prints. The window answers
// xclip's request from its event loop, which runs until xclip has ended.
ReadBack XclipOutput(const char* type)
{
    QProcess xclip;
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&xclip, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                 QStringLiteral("-t"), QString::fromLatin1(type)});
    if (xclip.state() != QProcess::NotRunning)
        loop.exec();
    if (xclip.error() == QProcess::FailedToStart)
        return {{}, "xclip cannot be started: " + xclip.errorString().toStdString()};
    if (xclip.exitStatus() != QProcess::NormalExit || xclip.exitCode() != 0)
        return {{}, "xclip failed: " + xclip.readAllStandardError().toStdString()};
    return {xclip.readAllStandardOutput().toStdString(), {}};
}

class X11ClipboardTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "this suite needs an X display";
        Open();
        window->show();
        Add({Source("a.pas", "a := 1;\r\n"), Source("b.pas", "begin end.\r\n")});
        const QRect row = List()->visualItemRect(List()->item(1));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, row.center());
        QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    }
};

struct Form {
    const char* type;
    const char* bytes;
};

TEST_F(X11ClipboardTest, AnotherProgramGetsEveryFormByItsType)
{
    const Form forms[] = {
        {"text/html", ColouredBeginEnd},
        {"text/rtf", ColouredBeginEndRtf},
        {"application/rtf", ColouredBeginEndRtf},
        {"text/plain", "begin end.\r\n"},
    };
    for (const Form& form : forms) {
        const ReadBack read = XclipOutput(form.type);
        EXPECT_EQ(read.failure, "") << form.type;
        EXPECT_EQ(read.out, form.bytes) << form.type;
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(X11ClipboardTest, TheTargetsListEveryType)
{
    const ReadBack read = XclipOutput("TARGETS");
    ASSERT_EQ(read.failure, "");
    for (const char* type : {"text/html", "text/rtf", "application/rtf", "text/plain"})
        EXPECT_NE(read.out.find(std::string(type) + "\n"), std::string::npos)
            << type << " is not among:\n"
            << read.out;
}

} // namespace
} // namespace lanterna::test
