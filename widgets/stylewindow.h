#pragma once
// The style editor dialog: a new style (the built-in values as presets) or
// the current one, with a live sample. Everything it edits lives in the
// module-level EditorState; its own fields hold name, font and size.
// Children carry the object names tests look for (eName, cbFont, eSize,
// bBack ... bAssembler, bColor, shape, cBold, cItalic, cUnder, sDemo, lDemo,
// bOk, bCancel).

#include "styles/draft.h"
#include "shell/editorhost.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace lanterna {

class SizeSpin;
class TCorelButton;
class TShape;

class TfSty : public QDialog {
    Q_OBJECT
public:
    TfSty(StyleEditorHost& host, QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeControls();
    void placeElementButtons();
    void setTabOrderChain();
    void centreOnScreen();

    void FormCreate();
    bool loadForEdit();
    void applyFields(const StyleFields& fields);
    StyleFields readFields();
    void selectFont(const std::string& name);

    void bBackClick(int tag);
    void showCurrentElementAgain();
    std::int32_t getColor(std::int32_t color);
    void bColorClick();
    void cBoldClick();
    void cItalicClick();
    void cUnderClick();
    void cbFontChange();
    void bOkClick();
    void bCancelClick();

    StyleEditorHost& host_;
    // "Font Name" as the edited style had it, kept when the list cannot show it.
    std::string loadedFontName_;

    QLabel* const Label2_;
    QLineEdit* const eName_;
    QGroupBox* const GroupBox2_;
    QLabel* const Label1_;
    QComboBox* const cbFont_;
    QLabel* const Label3_;
    SizeSpin* const eSize_;
    QLabel* const Label4_;
    QGroupBox* const GroupBox1_;
    QButtonGroup* const elements_;
    QFrame* const Bevel1_;
    TCorelButton* const bColor_;
    TShape* const shape_;
    QCheckBox* const cBold_;
    QCheckBox* const cItalic_;
    QCheckBox* const cUnder_;
    TShape* const sDemo_;
    QLabel* const lDemo_;
    TCorelButton* const bOk_;
    TCorelButton* const bCancel_;
};

} // namespace lanterna
