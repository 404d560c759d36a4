#include "widgets/messagebox.h"

#include "support/boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace lanterna {

namespace {

QMessageBox::Icon IconOf(BoxKind kind)
{
    return kind == BoxKind::Question ? QMessageBox::Question : QMessageBox::Critical;
}

BoxAnswer ShowQtBox(const BoxRequest& request)
{
    // Parented to the active window and application-modal, so every window of
    // the program is blocked while the box is up.
    QMessageBox box(IconOf(request.kind), QString::fromLocal8Bit(request.title),
                    QString::fromLocal8Bit(request.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // However long, the details scroll inside their own area: the box keeps
    // the height of its summary.
    if (!request.details.empty())
        box.setDetailedText(QString::fromLocal8Bit(request.details));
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

} // namespace

void InstallQtBoxes()
{
    SetSystemBoxes(ShowQtBox);
}

} // namespace lanterna
