#pragma once
// The style editor dialog, opened modally over `owner`.

#include "shell/editorhost.h"

class QWidget;

namespace lanterna {

// Builds a fresh editor, runs it modally and destroys it when it closes.
void RunStyleEditor(StyleEditorHost& host, QWidget* owner);

} // namespace lanterna
