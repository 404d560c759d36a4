#pragma once
// The colour dialog of the style editor. It goes through one responder, like
// the message boxes: the real one runs a QColorDialog, a test installs its
// own to see the preset colour and answer.

#include <QColor>

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace lanterna {

// Gets the preset colour (0x00BBGGRR); answers the colour chosen, or nothing
// when the user cancels.
using ColorResponder = std::function<std::optional<std::int32_t>(std::int32_t preset)>;

// Installs `responder` in place of the real dialog and returns the one it
// replaces; an empty responder brings the real dialog back.
ColorResponder SetColorResponder(ColorResponder responder);

// Runs the colour dialog over `parent`, preset to `preset`.
std::optional<std::int32_t> PickColor(std::int32_t preset, QWidget* parent);

// Stored colours keep red in the low byte; the upper byte is not a colour.
QColor ToQColor(std::int32_t color);
std::int32_t FromQColor(const QColor& color);

} // namespace lanterna
