#pragma once
// The style editor's Qt face: builds its controls from the editor's layout
// table, hands every event to the presenter and does what the presenter
// asks. It decides nothing. Children carry the object names tests look for (eName, cbFont, eSize,
// bBack ... bAssembler, bColor, shape, the font flags' check boxes as
// FontFlagTable names them, sDemo, lDemo, bOk, bCancel).

#include "shell/editorhost.h"
#include "shell/stylelayout.h"
#include "shell/stylepresenter.h"
#include "shell/styleview.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace lanterna {

class SizeSpin;
class TCorelButton;
class TShape;

class TfSty : public QDialog, private StyleView {
    Q_OBJECT
public:
    TfSty(StyleEditorHost& host, QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void groupElementButtons();
    // The control called `name`, which the compiler finds in the table.
    template <class W>
    W* control(StyleName name) const;
    void setTabOrderChain();
    void connectHandlers();

    // StyleView
    void setCaption(const std::string& caption) override;
    std::string name() const override;
    void setName(const std::string& name) override;
    std::vector<std::string> installedFonts() const override;
    void showFonts(const std::vector<std::string>& fonts) override;
    void selectFont(int position, const std::string& absentFace) override;
    std::string shownFont() const override;
    void setSize(std::int32_t size) override;
    std::string sizeText() const override;
    void enableFlags(bool enabled) override;
    void checkFlags(FontFlags flags) override;
    bool isFlagChecked(FontFlag flag) const override;
    void setSwatch(std::int32_t color) override;
    void setSampleBackground(std::int32_t color) override;
    void setSampleFace(const std::string& face) override;
    void setSampleText(std::int32_t color, FontFlags flags) override;
    std::optional<std::int32_t> runColorDialog(std::int32_t preset) override;
    void closeDialog(bool accepted) override;

    StylePresenter presenter_;

    QLineEdit* eName_ = nullptr;
    QComboBox* cbFont_ = nullptr;
    SizeSpin* eSize_ = nullptr;
    QButtonGroup* elements_ = nullptr;
    TCorelButton* bColor_ = nullptr;
    TShape* shape_ = nullptr;
    // By flag, in FontFlagTable's order.
    std::array<QCheckBox*, FontFlagCount> flagBoxes_{};
    TShape* sDemo_ = nullptr;
    QLabel* lDemo_ = nullptr;
    TCorelButton* bOk_ = nullptr;
    TCorelButton* bCancel_ = nullptr;
};

} // namespace lanterna
