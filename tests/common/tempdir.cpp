/*
 * Gives tests scratch folders that vanish with their owner, and helpers that read and write whole
 * files as bytes. The constructor claims a folder, file() builds paths inside it, and the
 * destructor deletes the tree, ignoring errors. The read and write helpers report failure as
 * std::runtime_error.
 */
#include "common/tempdir.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>

namespace lanterna::test {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = fs::temp_directory_path()
                         / ("lanterna-test-" + std::to_string(rd()) + "-" + std::to_string(stamp)
                            + "-" + std::to_string(counter++));
        // Returns false when the name already exists, so a folder is taken only if this call made
        // it; the loop then tries the next counter value.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // Access is added before the increment, because the increment is what enters the folder just
    // unlocked.
    std::error_code ec;
    // Tests may leave read-only folders behind; give write access back first.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it);
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string TempDir::file(std::string_view name) const
{
    return (path_ / name).string();
}

std::string ReadFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

fs::path DataFile(std::string_view name)
{
    return fs::path(LANTERNA_TEST_DATA_DIR) / name;
}

} // namespace lanterna::test
