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
