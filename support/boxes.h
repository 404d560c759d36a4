#pragma once
// The program's message boxes: the error box and the yes/no question, both
// titled "Lanterna !!", and the standard error report for errors no handler
// caught, titled "Lanterna". All modal for the whole application.
//
// Every box goes through one responder: a test installs its own to read the
// box and answer it; otherwise the window toolkit's boxes show it (installed
// by the views at start-up), and without a toolkit it goes to the error stream.

#include <cstddef>
#include <functional>
#include <string>

namespace lanterna {

enum class BoxKind {
    Error,    // error icon, OK
    Question, // question icon, Yes (the default) and No
    Report,   // the standard error report: error icon, OK
};

// The buttons' answers, with the numbers the system gives them.
enum class BoxAnswer { Ok = 1, Yes = 6, No = 7 };

struct BoxRequest {
    BoxKind kind;
    std::string title;
    std::string text;
    // A longer text shown apart from `text`, in a scrollable area, so that the
    // box stays within the screen however long it is; empty for none.
    std::string details;
};

using BoxResponder = std::function<BoxAnswer(const BoxRequest&)>;

// Installs `responder` in place of the real boxes and returns the one it
// replaces; an empty responder brings the real boxes back.
BoxResponder SetBoxResponder(BoxResponder responder);
// Installs the window toolkit's boxes, shown when no responder is installed.
void SetSystemBoxes(BoxResponder boxes);

inline constexpr const char* BoxTitle = "Lanterna !!";
inline constexpr const char* ReportTitle = "Lanterna";

void ShowErrorBox(const std::string& text, const std::string& details = {});
BoxAnswer AskYesNo(const std::string& question);

// The text of a box that cannot scroll: `request`'s text, then, after an
// empty line, the first `detailLines` lines of its details and, when some
// are left out, "... and K more".
std::string TextWithDetailLines(const BoxRequest& request, std::size_t detailLines);

// The text the standard error report shows for `message`: a full stop is
// added when the last character sorts after "." (so none after ".", ")" or
// a quote).
std::string ReportText(const std::string& message);
// Shows the standard error report for `message`.
void ReportError(const std::string& message);

} // namespace lanterna
