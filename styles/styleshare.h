#pragma once
// Styles to and from style files (styles/stylefile.h) and the store: the
// steps behind lanterna-convert's export and import and a file dropped on
// the main window's style list.

#include "styles/layout.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lanterna {

// Larger than any style file; a larger file is none.
inline constexpr std::size_t StyleFileLimit = 64 * 1024;

// The style the file at `path` holds; the messages call it `path`. Raises
// FileError when it cannot be read, EStyleFileDamaged when it holds no
// style (a file over StyleFileLimit included).
Style ReadStyleFile(const std::string& path);

// Style `styleIndex` as the editor reads it: a missing "Name" or "Font
// Name" reads as "", any other missing or mistyped value raises
// ERegistryException.
Style ReadStoredStyle(std::int32_t styleIndex);

// An import refused because a stored style has the imported style's name.
class EStyleNameTaken : public std::runtime_error {
public:
    EStyleNameTaken(const std::string& name, std::int32_t styleIndex);
    const std::string& name() const { return name_; }
    std::int32_t styleIndex() const { return styleIndex_; }

private:
    std::string name_;
    std::int32_t styleIndex_;
};

// What an import did: the style's number, and whether it went over a
// stored style of its name.
struct ImportedStyle {
    std::int32_t styleIndex = 0;
    bool replaced = false;
    bool operator==(const ImportedStyle&) const = default;
};

enum class NameTaken { Refuse, Replace };

// The first of `names` equal to `name`, letter case included.
std::optional<std::int32_t> FirstStyleNamed(const std::string& name,
                                            const std::vector<std::string>& names);

// Stores `style` in one transaction, after the first-run steps: under the
// next style number, as New does; or, when the first stored style of its
// name exists, over that one when `taken` says Replace, and otherwise
// raises EStyleNameTaken, having written nothing.
ImportedStyle ImportStyle(const Style& style, NameTaken taken);

} // namespace lanterna
