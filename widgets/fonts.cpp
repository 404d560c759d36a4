#include "widgets/fonts.h"

#include <QStringList>

namespace lanterna {

void InstallFontStandIns()
{
    // Liberation matches the metrics of the Windows faces; DejaVu is the
    // fallback every Debian machine has.
    const QStringList sans{"Liberation Sans", "DejaVu Sans"};
    QFont::insertSubstitutions("MS Sans Serif", sans);
    QFont::insertSubstitutions("Tahoma", sans);
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
}

QFont WindowFont(const QString& family, int pixelHeight)
{
    QFont font(family);
    font.setPixelSize(pixelHeight);
    return font;
}

} // namespace lanterna
