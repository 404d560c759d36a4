#pragma once
// The about box: the picture, the version and the maker's notice, and OK.
// Esc closes it whichever control has the focus; Enter presses OK.
// Children carry the object names tests look for (Panel1, Image1, Label1,
// CorelButton1).

#include <QDialog>

class QLabel;

namespace lanterna {

class TCorelButton;

class TfAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfAbout(QWidget* owner);

protected:
    // Sees every key press before the control that has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeControls();
    void showPicture();
    void previewKeys();
    void CorelButton1Click();

    QWidget* const Panel1_;
    QLabel* const Image1_;
    QLabel* const Label1_;
    TCorelButton* const CorelButton1_;
};

// Builds a fresh about box, runs it modally and destroys it when it closes.
void RunAboutBox(QWidget* owner);

} // namespace lanterna
