#pragma once
// The about box picture as Qt draws it (Qt's image plugins are not used for
// it: shell/ decodes it with libjpeg, as for the Win32 window).

#include "shell/aboutpicture.h"

#include <QImage>

namespace lanterna {

// The decoded RGB rows as an image, at the picture's own resolution when it
// states one.
QImage ImageOf(const DecodedPicture& picture);

} // namespace lanterna
