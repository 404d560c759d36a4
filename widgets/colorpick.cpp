/*
 * Asks for a colour through one replaceable responder, or through a QColorDialog while none is
 * installed, and converts between QColor and the stored integer.
 */
#include "widgets/colorpick.h"

#include <QColorDialog>

#include <utility>

namespace lanterna {

namespace {

ColorResponder& Responder()
{
    // Built at the first call, so it exists whenever either public function needs it.
    static ColorResponder responder;
    return responder;
}

std::optional<std::int32_t> RunRealDialog(std::int32_t preset, QWidget* parent)
{
    QColorDialog dialog(ToQColor(preset), parent);
    // Qt's dialog always shows its custom colours; no option needed for that.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FromQColor(dialog.selectedColor());
}

} // namespace

ColorResponder SetColorResponder(ColorResponder responder)
{
    return std::exchange(Responder(), std::move(responder));
}

std::optional<std::int32_t> PickColor(std::int32_t preset, QWidget* parent)
{
    // An empty std::function tests false and leads to the real dialog. An installed responder does
    // not see the parent.
    return Responder() ? Responder()(preset) : RunRealDialog(preset, parent);
}

QColor ToQColor(std::int32_t color)
{
    // Worked unsigned so the shifts ignore the sign: 0x000080FF gives red 255, green 128, blue 0.
    const auto c = static_cast<std::uint32_t>(color);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

std::int32_t FromQColor(const QColor& color)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red())
                                     | static_cast<std::uint32_t>(color.green()) << 8
                                     | static_cast<std::uint32_t>(color.blue()) << 16);
}

} // namespace lanterna
