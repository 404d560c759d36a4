#pragma once
// The program keeps text as the system's own 8-bit bytes (UTF-8 on Linux,
// the ANSI code page on Windows); Qt shows QStrings. These are the only
// crossings: stored text (style names, font names) and file paths.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace lanterna {

inline QString FromStored(const std::string& text) { return QString::fromLocal8Bit(text); }
inline std::string ToStored(const QString& text) { return text.toLocal8Bit().toStdString(); }

inline QString FromPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
inline std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace lanterna
