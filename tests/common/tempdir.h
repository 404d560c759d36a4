#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace lanterna::test {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Full path of `name` inside the folder, as text.
    std::string file(std::string_view name) const;

private:
    std::filesystem::path path_;
};

// Whole file as bytes; throws when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// A file of tests/data.
std::filesystem::path DataFile(std::string_view name);

} // namespace lanterna::test
