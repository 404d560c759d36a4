/*
 * Builds a fixed-size dialog whose children take their places from a layout table by object name,
 * and turns each request to stop into one call of a stored callback. Progress arrives through
 * showProgress, which also brings the window up the first time.
 */
#include "widgets/progress.h"

#include "shell/progresslayout.h"
#include "widgets/corelbutton.h"
#include "widgets/fonts.h"
#include "widgets/widgets.h"

#include <QLabel>
#include <QProgressBar>

#include <utility>

namespace lanterna {

namespace {

// The table row is found by object name, so a control must go through Named before it gets here.
template <class W>
W* Placed(W* control)
{
    const Place& place = ProgressControl(control->objectName().toStdString()).place;
    control->setGeometry(place.left, place.top, place.width, place.height);
    return control;
}

} // namespace

TfProgress::TfProgress(QWidget* owner, std::function<void()> cancel)
    : QDialog(owner)
    , cancel_(std::move(cancel))
    , lProgress_(Placed(Named(new QLabel(this), "lProgress")))
    , pbProgress_(Placed(Named(new QProgressBar(this), "pbProgress")))
    , bCancel_(Placed(Named(
          new TCorelButton(QString::fromLatin1(ProgressControl("bCancel").text), this), "bCancel")))
{
    setObjectName(QString::fromLatin1(ProgressWindow.name));
    setWindowTitle(QString::fromLatin1(ProgressWindow.caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(
        WindowFont(QString::fromLatin1(ProgressWindow.font.face), ProgressWindow.font.pixelHeight));
    setFixedSize(ProgressWindow.clientWidth, ProgressWindow.clientHeight);
    setModal(false);
    pbProgress_->setTextVisible(false);
    connect(bCancel_, &QAbstractButton::clicked, this, [this] { cancel_(); });
}

void TfProgress::showProgress(const QString& text, int done, int total, bool cancellable)
{
    lProgress_->setText(text);
    // The range goes first because QProgressBar ignores a value outside it: with the old total at
    // 3, a done of 5 out of 10 would be lost. A total of 0 shows a busy bar.
    pbProgress_->setRange(0, total);
    pbProgress_->setValue(done);
    bCancel_->setEnabled(cancellable);
    if (!isVisible())
        show();
}

// Esc and the close box: the window stays until the run has ended.
void TfProgress::reject()
{
    // QDialog::reject is not called, as it would hide the window; QDialog's close handling also
    // comes through here and drops the close while the window is still visible.
    cancel_();
}

} // namespace lanterna
