#pragma once
// The about box, opened modally over `owner`.

class QWidget;

namespace lanterna {

// Builds a fresh about box, runs it modally and destroys it when it closes.
void RunAboutBox(QWidget* owner);

} // namespace lanterna
