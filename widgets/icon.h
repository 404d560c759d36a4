#pragma once
// The program's 16 by 16, 16-colour icon: a lantern with a warm flame.

#include <QIcon>
#include <QPixmap>

namespace lanterna {

inline QIcon LanternIcon()
{
    // The picture reads as one row per line.
    // clang-format off
    static const char* const picture[] = {
        "16 16 6 1",
        ". c None",
        "k c #202020",
        "g c #808080",
        "y c #FFD700",
        "o c #FF8000",
        "w c #FFFFE0",
        "......kkkk......",
        ".....k....k.....",
        "......kkkk......",
        "....kkkkkkkk....",
        "....kwwwwwwk....",
        "....kwwyywwk....",
        "....kwyooywk....",
        "....kwyooywk....",
        "....kwyooywk....",
        "....kwwyywwk....",
        "....kwwggwwk....",
        "....kwwwwwwk....",
        "....kkkkkkkk....",
        ".....kggggk.....",
        "....kkkkkkkk....",
        "................",
    };
    // clang-format on
    return QIcon(QPixmap(picture));
}

} // namespace lanterna
