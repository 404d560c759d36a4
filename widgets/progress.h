#pragma once
// The progress window of a long conversion, modeless over the main window:
// its line, a bar and Cancel, laid out from the progress window's table.
// Cancel, Esc and the close box all ask the presenter to cancel; the window
// goes only when the presenter hides it.
// Children carry the object names tests look for (lProgress, pbProgress,
// bCancel).

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;

namespace lanterna {

class TCorelButton;

class TfProgress : public QDialog {
    Q_OBJECT
public:
    TfProgress(QWidget* owner, std::function<void()> cancel);

    void showProgress(const QString& text, int done, int total, bool cancellable);

public slots:
    void reject() override;

private:
    std::function<void()> cancel_;
    QLabel* lProgress_ = nullptr;
    QProgressBar* pbProgress_ = nullptr;
    TCorelButton* bCancel_ = nullptr;
};

} // namespace lanterna
