#pragma once
// The windows are laid out for three Windows faces: "MS Sans Serif",
// "Tahoma" and "Courier New". Where they are not installed, close faces
// stand in for them on screen; what is stored or written into pages keeps
// the name as it is.

#include <QFont>
#include <QString>

namespace lanterna {

// Registers the stand-ins with Qt's font substitution. Once per process.
void InstallFontStandIns();

// `family` at `pixelHeight` pixels (8 points at 96 dots per inch is 11).
QFont WindowFont(const QString& family, int pixelHeight);

} // namespace lanterna
