#include "support/replacefile.h"

#include "support/paths.h"
#include "support/systemreason_win.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace lanterna {

namespace {

[[noreturn]] void CannotCreate(const std::string& path, DWORD error)
{
    throw std::runtime_error("Cannot create file " + path + ": " + SystemReason(error));
}

[[noreturn]] void CannotWrite(const std::string& path, DWORD error)
{
    throw std::runtime_error("Cannot write file " + path + ": " + SystemReason(error));
}

std::uint64_t RandomBits()
{
    static std::atomic<std::uint64_t> counter{0};
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return now ^ (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32)
           ^ (++counter * 0x9E3779B97F4A7C15ull);
}

// A new file beside the page under a name that says this process writes it,
// which a later run removes if this one is ended before the page is in
// place; nullptr when the folder takes no such name (a path near the
// system's limit) or creating it fails for another reason, which the
// caller's own way then meets or reports.
std::FILE* CreateMarked(const std::string& folder, std::string& name)
{
    const auto self = static_cast<std::uint32_t>(GetCurrentProcessId());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + MarkedTemporaryName(self, RandomBits());
        // No one else may write or remove it while it is written.
        HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;
            return nullptr;
        }
        const int fd =
            _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
        std::FILE* file = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
        if (file)
            return file;
        if (fd >= 0)
            _close(fd);
        else
            CloseHandle(handle);
        DeleteFileA(name.c_str());
        return nullptr;
    }
    return nullptr;
}

} // namespace

std::uint32_t ProcessUmask()
{
    return 0;
}

std::optional<ExistingFile> LookAtFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES
        || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return std::nullopt;
    return ExistingFile{0, (attributes & FILE_ATTRIBUTE_READONLY) == 0};
}

// Every file starts under a name of its own there.
void ReplacementFile::UseNamedFilesOnly(bool) { }

struct ReplacementFile::State {
    std::string path;
    std::string temporary;
    std::FILE* file = nullptr;
    bool inPlace = false;
};

ReplacementFile::ReplacementFile(const std::string& path, std::uint32_t)
    : state_(new State{path, {}, nullptr, false})
{
    std::string folder(FolderPart(path, NativePathSeparators));
    state_->file = CreateMarked(folder, state_->temporary);
    if (state_->file)
        return;
    if (folder.empty())
        folder = ".";
    char temporary[MAX_PATH + 1] = {};
    if (GetTempFileNameA(folder.c_str(), "lnt", 0, temporary) == 0) {
        const DWORD error = GetLastError();
        delete state_;
        CannotCreate(path, error);
    }
    state_->temporary = temporary;
    state_->file = std::fopen(temporary, "wb");
    if (!state_->file) {
        const DWORD error = GetLastError();
        DeleteFileA(temporary);
        delete state_;
        CannotCreate(path, error);
    }
}

ReplacementFile::~ReplacementFile()
{
    if (state_->file)
        std::fclose(state_->file);
    if (!state_->inPlace)
        DeleteFileA(state_->temporary.c_str());
    delete state_;
}

void ReplacementFile::write(std::string_view bytes)
{
    if (std::fwrite(bytes.data(), 1, bytes.size(), state_->file) != bytes.size())
        CannotWrite(state_->path, GetLastError());
}

void ReplacementFile::putInPlace()
{
    const bool closed = std::fclose(state_->file) == 0;
    state_->file = nullptr;
    if (!closed)
        CannotWrite(state_->path, GetLastError());
    if (!MoveFileExA(state_->temporary.c_str(), state_->path.c_str(), MOVEFILE_REPLACE_EXISTING))
        CannotCreate(state_->path, GetLastError());
    state_->inPlace = true;
}

} // namespace lanterna
