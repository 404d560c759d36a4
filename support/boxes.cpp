#include "support/boxes.h"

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
    return request.kind == BoxKind::Question ? BoxAnswer::No : BoxAnswer::Ok;
}

BoxResponder& Responder()
{
    static BoxResponder responder;
    return responder;
}

BoxAnswer Show(BoxKind kind, const char* title, const std::string& text)
{
    const BoxRequest request{kind, title, text};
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

void ShowErrorBox(const std::string& text)
{
    Show(BoxKind::Error, BoxTitle, text);
}

BoxAnswer AskYesNo(const std::string& question)
{
    return Show(BoxKind::Question, BoxTitle, question);
}

std::string ReportText(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

void ReportError(const std::string& message)
{
    Show(BoxKind::Report, ReportTitle, ReportText(message));
}

} // namespace lanterna
