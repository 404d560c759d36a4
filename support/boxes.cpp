#include "support/boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <utility>

namespace lanterna {

namespace {

QMessageBox::Icon IconOf(BoxKind kind)
{
    return kind == BoxKind::Question ? QMessageBox::Question : QMessageBox::Critical;
}

BoxAnswer ShowRealBox(const BoxRequest& request)
{
    // Parented to the active window and application-modal, so every window of
    // the program is blocked while the box is up.
    QMessageBox box(IconOf(request.kind), QString::fromLocal8Bit(request.title),
                    QString::fromLocal8Bit(request.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    if (request.kind == BoxKind::Question) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return BoxAnswer::Ok;
}

BoxResponder& Responder()
{
    static BoxResponder responder;
    return responder;
}

BoxAnswer Show(BoxKind kind, const char* title, const std::string& text)
{
    const BoxRequest request{kind, title, text};
    return Responder() ? Responder()(request) : ShowRealBox(request);
}

} // namespace

BoxResponder SetBoxResponder(BoxResponder responder)
{
    return std::exchange(Responder(), std::move(responder));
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
