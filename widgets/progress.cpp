/*
 * Builds the progress dialog from its layout table, then shows what showProgress() is given and
 * passes cancel requests on. The Cancel button and reject() both end in the cancel_ callback, and
 * nothing here hides the window.
 */
#include "widgets/progress.h"

#include "shell/progresslayout.h"
#include "widgets/corelbutton.h"
#include "widgets/fonts.h"
#include "widgets/tablecontrols.h"
#include "widgets/widgets.h"

#include <QLabel>
#include <QProgressBar>

#include <utility>

namespace lanterna {

TfProgress::TfProgress(QWidget* owner, std::function<void()> cancel)
    : QDialog(owner)
    , cancel_(std::move(cancel))
{
    setObjectName(QString::fromLatin1(ProgressWindow.name));
    setWindowTitle(QString::fromLatin1(ProgressWindow.caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(
        WindowFont(QString::fromLatin1(ProgressWindow.font.face), ProgressWindow.font.pixelHeight));
    setFixedSize(ProgressWindow.clientWidth, ProgressWindow.clientHeight);
    setModal(false);
    BuildControls(*this, ProgressControls);
    lProgress_ = ChildNamed<QLabel>(*this, ProgressName("lProgress").text());
    pbProgress_ = ChildNamed<QProgressBar>(*this, ProgressName("pbProgress").text());
    bCancel_ = ChildNamed<TCorelButton>(*this, ProgressName("bCancel").text());
    connect(bCancel_, &QAbstractButton::clicked, this, [this] { cancel_(); });
}

void TfProgress::showProgress(const QString& text, int done, int total, bool cancellable)
{
    lProgress_->setText(text);
    // The range goes first because QProgressBar ignores a value outside its current range: after a
    // total of 3, a done of 5 out of 10 would be dropped. A total of 0 gives the busy bar.
    pbProgress_->setRange(0, total);
    pbProgress_->setValue(done);
    bCancel_->setEnabled(cancellable);
    if (!isVisible())
        show();
}

// Esc and the close box: the window stays until the run has ended.
void TfProgress::reject()
{
    // QDialog::reject() is left out because it would hide the window; QDialog ignores a close
    // event when the window is still visible after this returns.
    cancel_();
}

} // namespace lanterna
