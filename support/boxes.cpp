/*
 * Sends every box down one path: the public calls differ in kind and title, and Show packs them
 * into a request and picks who answers it. The two responders are process-wide state that the
 * setters replace and Show reads afresh for each box, so a change counts from the next box on. The
 * text functions only build strings and show nothing.
 */
#include "support/boxes.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace lanterna {

namespace {

BoxResponder& SystemBoxes()
{
    static BoxResponder boxes;
    return boxes;
}

// Without a window toolkit there is nobody to click: the text goes to the
// error stream and the answer is the one that changes nothing.
BoxAnswer WriteToErrorStream(const BoxRequest& request)
{
    std::cerr << request.title << ": " << request.text << '\n';
    if (!request.details.empty())
        std::cerr << request.details << '\n';
    return request.kind == BoxKind::Question ? BoxAnswer::No : BoxAnswer::Ok;
}

BoxResponder& Responder()
{
    static BoxResponder responder;
    return responder;
}

BoxAnswer Show(BoxKind kind, const char* title, const std::string& text,
               const std::string& details = {})
{
    const BoxRequest request{kind, title, text, details};
    if (Responder())
        return Responder()(request);
    return SystemBoxes() ? SystemBoxes()(request) : WriteToErrorStream(request);
}

} // namespace

BoxResponder SetBoxResponder(BoxResponder responder)
{
    return std::exchange(Responder(), std::move(responder));
}

void SetSystemBoxes(BoxResponder boxes)
{
    SystemBoxes() = std::move(boxes);
}

void ShowErrorBox(const std::string& text, const std::string& details)
{
    Show(BoxKind::Error, BoxTitle, text, details);
}

BoxAnswer AskYesNo(const std::string& question)
{
    return Show(BoxKind::Question, BoxTitle, question);
}

std::string TextWithDetailLines(const BoxRequest& request, std::size_t detailLines)
{
    if (request.details.empty())
        return request.text;
    std::string text = request.text + "\n";
    std::size_t start = 0;
    std::size_t shown = 0;
    while (start <= request.details.size() && shown < detailLines) {
        // After the last line find gives npos, which min turns into the end of the details; start
        // then lands one past the size and ends the loop.
        const std::size_t end = std::min(request.details.find('\n', start), request.details.size());
        text += '\n';
        text.append(request.details, start, end - start);
        ++shown;
        start = end + 1;
    }
    if (start > request.details.size())
        return text;
    // Details of "a\nb\nc" with two lines shown leave start at 4: no break follows, and the 1
    // counts the last line itself, so 1 more is reported.
    const auto left = 1
                      + std::count(request.details.begin() + static_cast<std::ptrdiff_t>(start),
                                   request.details.end(), '\n');
    return text + "\n... and " + std::to_string(left) + " more";
}

std::string ReportText(const std::string& message)
{
    // The cast keeps bytes above 127 from comparing as negative where char is signed. "Disk full"
    // gains a stop, "Done!" does not.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

void ReportError(const std::string& message)
{
    Show(BoxKind::Report, ReportTitle, ReportText(message));
}

} // namespace lanterna
