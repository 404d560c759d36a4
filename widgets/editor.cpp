#include "widgets/editor.h"

#include "widgets/stylewindow.h"

namespace lanterna {

void RunStyleEditor(StyleEditorHost& host, QWidget* owner)
{
    // A fresh dialog at every opening, gone when it closes.
    TfSty dialog(host, owner);
    dialog.exec();
}

} // namespace lanterna
