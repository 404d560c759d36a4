/*
 * Checks the wording of the application's message boxes and opens real ones to see how they look
 * and answer. Tests with real boxes first set up a handler through WhenModal, then call the
 * function that opens the box, and afterwards check its answer or what the handler copied out. The
 * full stop rule is tested alone through ReportText and again through ReportError. The last test
 * replaces the user with a responder and must put the former one back, since the others need real
 * boxes.
 */
#include "whenmodal.h"
#include "support/boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace lanterna {
namespace {

struct ReportCase {
    std::string message;
    std::string shown;
};

class ReportTextTest : public testing::TestWithParam<ReportCase> { };

TEST_P(ReportTextTest, AddsAFullStopOnlyAfterCharactersSortingAfterIt)
{
    EXPECT_EQ(ReportText(GetParam().message), GetParam().shown);
}

// A full stop is added only if the last byte is greater than "." (0x2E). The apostrophe (0x27),
// bracket (0x29) and comma (0x2C) are smaller and get none, while the slash (0x2F) is just above
// and gets one. The accented letter ends in byte 0xA9, which must count as 169; as a signed char
// it would be -87 and get no stop. An empty message has no last character and stays empty.
INSTANTIATE_TEST_SUITE_P(Messages, ReportTextTest,
                         testing::Values(ReportCase{"Failed to get data for 'Font Size'",
                                                    "Failed to get data for 'Font Size'"},
                                         ReportCase{"Cannot create file /x/default.htm",
                                                    "Cannot create file /x/default.htm."},
                                         ReportCase{"Done.", "Done."},
                                         ReportCase{"(see above)", "(see above)"},
                                         ReportCase{"ends in a slash/", "ends in a slash/."},
                                         ReportCase{"ends in a comma,", "ends in a comma,"},
                                         ReportCase{"caf\xc3\xa9", "caf\xc3\xa9."},
                                         ReportCase{"", ""}));

// What a real box looked like, read while it was up.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool applicationModal = false;
};

// Waits for the application's modal box, reads it, then answers it with `key`.
void AnswerNextBoxWith(Qt::Key key, std::optional<SeenBox>& seen)
{
    // The handler runs after this function has returned, so key is captured by value, while seen
    // belongs to the caller and must outlive the box.
    test::WhenModal<QMessageBox>([key, &seen](QMessageBox& box) {
        // Everything is copied before the key is sent, because the key closes the box.
        seen = SeenBox{box.windowTitle(), box.text(), box.icon(), box.standardButtons(),
                       box.windowModality() == Qt::ApplicationModal};
        QTest::keyClick(&box, key);
    });
}

TEST(RealBoxes, TheQuestionIsTitledAsksYesOrNoAndEnterAnswersYes)
{
    std::optional<SeenBox> seen;
    AnswerNextBoxWith(Qt::Key_Return, seen);
    EXPECT_EQ(AskYesNo("Are you sure ?"), BoxAnswer::Yes);
    // Shows that a box really came up, and stops the test before an empty optional is read.
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->title, "Lanterna !!");
    EXPECT_EQ(seen->text, "Are you sure ?");
    EXPECT_EQ(seen->icon, QMessageBox::Question);
    EXPECT_EQ(seen->buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(seen->applicationModal);
}

TEST(RealBoxes, EscapeAnswersNo)
{
    std::optional<SeenBox> seen;
    // The box has no Cancel button, so Escape has to count as one of its two answers.
    AnswerNextBoxWith(Qt::Key_Escape, seen);
    EXPECT_EQ(AskYesNo("Are you sure ?"), BoxAnswer::No);
}

TEST(RealBoxes, TheErrorBoxAndTheReportDifferInTitleAndFullStop)
{
    // The same message in both: the error box shows it as it is, the report
    // adds a full stop after a last character that sorts after ".".
    std::optional<SeenBox> seen;
    AnswerNextBoxWith(Qt::Key_Return, seen);
    ShowErrorBox("Cannot create file x.htm: Permission denied");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->title, "Lanterna !!");
    EXPECT_EQ(seen->text, "Cannot create file x.htm: Permission denied");
    EXPECT_EQ(seen->icon, QMessageBox::Critical);
    EXPECT_EQ(seen->buttons, QMessageBox::Ok);

    // Without this the next ASSERT_TRUE could pass on what was read from the previous box.
    seen.reset();
    AnswerNextBoxWith(Qt::Key_Return, seen);
    ReportError("Cannot create file x.htm: Permission denied");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->title, "Lanterna");
    EXPECT_EQ(seen->text, "Cannot create file x.htm: Permission denied.");
    EXPECT_EQ(seen->icon, QMessageBox::Critical);
    EXPECT_EQ(seen->buttons, QMessageBox::Ok);

    // A last character that sorts before "." gets none.
    seen.reset();
    AnswerNextBoxWith(Qt::Key_Return, seen);
    ReportError("Failed to get data for 'Color'");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->text, "Failed to get data for 'Color'");
}

// The available area leaves out space reserved for things like task bars.
int ScreenHeight(const QWidget& window)
{
    return window.screen()->availableGeometry().height();
}

// Finds the button by its caption, which Qt changes once the details are open. A null answer
// therefore also tells that they have been opened.
QPushButton* DetailsButton(QMessageBox& box)
{
    for (auto* button : box.findChildren<QPushButton*>()) {
        if (button->text().startsWith("Show Details"))
            return button;
    }
    return nullptr;
}

TEST(RealBoxes, ALongListOfDetailsKeepsTheBoxWithinTheScreen)
{
    std::string details;
    // With 194 lines, a box that grew with its text would be taller than an ordinary screen.
    for (int i = 0; i < 194; ++i)
        details += "/home/me/Backend Services/Source/unit" + std::to_string(i)
                   + ".pas: Permission denied\n";
    // The zeros show whether the handler ran: shortHeight must be above 0 at the end.
    int shortHeight = 0, openedHeight = 0, screenHeight = 0;
    QString text, detailed;
    test::WhenModal<QMessageBox>([&](QMessageBox& box) {
        // The frame is measured below, so the box has to be on screen first.
        QTest::qWaitFor([&] { return box.isVisible(); });
        text = box.text();
        detailed = box.detailedText();
        screenHeight = ScreenHeight(box);
        shortHeight = box.frameGeometry().height();
        if (QPushButton* more = DetailsButton(box)) {
            more->click();
            // The caption changes when the details open, so the second height is taken only after
            // that.
            QTest::qWaitFor([&] { return !DetailsButton(box); });
        }
        // The frame's height includes the title bar, which must fit on the screen too.
        openedHeight = box.frameGeometry().height();
        // Closes the box so that ShowErrorBox can return.
        box.button(QMessageBox::Ok)->click();
    });
    ShowErrorBox("194 files could not be converted.", details);
    EXPECT_EQ(text, "194 files could not be converted.");
    EXPECT_EQ(detailed, QString::fromStdString(details));
    EXPECT_GT(shortHeight, 0);
    EXPECT_LE(shortHeight, screenHeight);
    EXPECT_LE(openedHeight, screenHeight);
}

TEST(BoxResponder, ATestResponderSeesEveryBoxInsteadOfTheUser)
{
    std::vector<BoxRequest> asked;
    // Stands in for the user: no box appears, and what this returns becomes the answer of
    // AskYesNo.
    auto previous = SetBoxResponder([&](const BoxRequest& request) {
        asked.push_back(request);
        return BoxAnswer::No;
    });
    EXPECT_EQ(AskYesNo("Are you sure ?"), BoxAnswer::No);
    ReportError("broken");
    // Put back before asked goes out of scope, as the responder refers to it.
    SetBoxResponder(previous);
    // The second request is indexed below, so the test stops here if it is missing.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].kind, BoxKind::Report);
    EXPECT_EQ(asked[1].title, "Lanterna");
    // The responder gets the finished text, with the full stop already added after the "n".
    EXPECT_EQ(asked[1].text, "broken.");
}

} // namespace
} // namespace lanterna
