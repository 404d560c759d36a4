/*
 * Defines RunStyleEditor with an empty body: it returns at once and uses neither argument.
 */
#include "styles/editor.h"

namespace lanterna {

void RunStyleEditor(StyleEditorHost&, QWidget*) {}

} // namespace lanterna
