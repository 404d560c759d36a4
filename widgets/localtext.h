#pragma once
// The program keeps text as the system's own 8-bit bytes (UTF-8 on Linux,
// the ANSI code page on Windows); Qt shows QStrings. These are the only
// crossings: stored text (style names, font names) and file paths.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace lanterna {

inline QString FromStored(const std::string& text)
{
    return QString::fromLocal8Bit(text);
}
inline std::string ToStored(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

// Longest style name the style list shows whole. Longer ones end in "…":
// measuring and drawing a name of megabytes would hold the window for good.
inline constexpr qsizetype MaxShownStyleName = 64;

// A style name as the list shows it. Only the start of the stored text is
// decoded: a character takes at most 4 bytes, and a character cut in two
// lies beyond what is shown.
inline QString ShownStyleName(const std::string& stored)
{
    constexpr std::size_t enough = 4 * (MaxShownStyleName + 1);
    const QString text = FromStored(stored.size() > enough ? stored.substr(0, enough) : stored);
    if (text.size() <= MaxShownStyleName && stored.size() <= enough)
        return text;
    qsizetype keep = MaxShownStyleName - 1;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

inline QString FromPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}
inline std::string ToPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace lanterna
