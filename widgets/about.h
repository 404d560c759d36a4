#pragma once
// The about box's Qt face: the picture, the version and the maker's notice,
// and OK, laid out from the about box's table; the presenter decides what
// Esc and OK do. Enter presses OK, the default button.
// Children carry the object names tests look for (Panel1, Image1, Label1,
// CorelButton1).

#include "shell/aboutpresenter.h"

#include <QDialog>

class QLabel;

namespace lanterna {

class TCorelButton;

class TfAbout : public QDialog, private AboutView {
    Q_OBJECT
public:
    explicit TfAbout(QWidget* owner);

protected:
    // Sees every key press before the control that has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showPicture();
    void previewKeys();

    // AboutView
    void closeDialog() override;

    AboutPresenter presenter_;

    QLabel* Image1_ = nullptr;
    TCorelButton* CorelButton1_ = nullptr;
};

// Builds a fresh about box, runs it modally and destroys it when it closes.
void RunAboutBox(QWidget* owner);

} // namespace lanterna
