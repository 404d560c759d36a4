#include "support/replacefile.h"

#include "support/paths.h"
#include "support/signalcleanup.h"
#include "support/temporaryname_posix.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanterna {

std::uint64_t RandomBits()
{
    static std::atomic<std::uint64_t> counter{0};
    const auto now =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return now ^ (static_cast<std::uint64_t>(getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15ull);
}

namespace {

std::atomic<bool> namedFilesOnly{false};

[[noreturn]] void CannotCreate(const std::string& path, int error)
{
    throw std::runtime_error("Cannot create file " + path + ": " + std::strerror(error));
}

[[noreturn]] void CannotWrite(const std::string& path, int error)
{
    throw std::runtime_error("Cannot write file " + path + ": " + std::strerror(error));
}

// Setting the umask is the portable way to read it, but the setting is
// process-wide: two threads doing it at once can leave it 0 for good, and a
// thread creating files meanwhile gets the wrong bits. Linux shows it in
// /proc instead; either way it is read once per process.
mode_t ReadUmask()
{
#ifdef __linux__
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
#endif
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

ProcessIdentity ThisProcess()
{
    ProcessIdentity identity{static_cast<std::uint32_t>(geteuid()),
                             {static_cast<std::uint32_t>(getegid())}};
    const int count = getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> groups(static_cast<std::size_t>(count));
        const int got = getgroups(count, groups.data());
        for (int n = 0; n < got; ++n)
            identity.groups.push_back(
                static_cast<std::uint32_t>(groups[static_cast<std::size_t>(n)]));
    }
    return identity;
}

std::string Folder(const std::string& path)
{
    const std::string folder(FolderPart(path, NativePathSeparators));
    return folder.empty() ? std::string(".") : folder;
}

bool WriteAll(int fd, std::string_view content)
{
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// An unnamed file is given its name through /proc (linkat with
// AT_EMPTY_PATH needs a privilege); without /proc, files start named.
bool CanNameUnnamedFiles()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// Errors with which a file system says it cannot create unnamed files.
bool NoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

} // namespace

std::uint32_t ProcessUmask()
{
    static const mode_t mask = ReadUmask();
    return mask;
}

std::optional<ExistingFile> LookAtFile(const std::string& path)
{
    struct stat info { };
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    static const ProcessIdentity process = ThisProcess();
    const std::uint32_t mode = info.st_mode & 07777;
    return ExistingFile{mode, MayWriteAsOrdinaryUser({mode, info.st_uid, info.st_gid}, process)};
}

void ReplacementFile::UseNamedFilesOnly(bool named)
{
    namedFilesOnly = named;
}

struct ReplacementFile::State {
    std::string path;
    mode_t mode = 0;
    int fd = -1;
    // Empty while the file has no name.
    std::string temporary;
    std::unique_ptr<RemovedOnSignal> removedOnSignal;
    bool inPlace = false;
    // The file has its bits already.
    bool modeSet = false;

    void openUnnamed()
    {
#ifdef O_TMPFILE
        if (namedFilesOnly || !CanNameUnnamedFiles())
            return;
        // No one can open a file without a name, so it may have its bits
        // from the start: that saves a change of mode, and the journal
        // entry it makes, for every page.
        const bool openGivesMode = (mode & ~mode_t(0777)) == 0 && (mode & ProcessUmask()) == 0;
        fd = ::open(Folder(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                    openGivesMode ? mode : 0600);
        if (fd < 0 && !NoUnnamedFiles(errno))
            CannotCreate(path, errno);
        modeSet = fd >= 0 && openGivesMode;
#endif
    }

    void openNamed()
    {
        const TemporaryNaming naming;
        temporary = FirstFreeName(path, [this](const std::string& candidate) {
            fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            return fd >= 0;
        });
        if (fd < 0)
            CannotCreate(path, errno);
        removedOnSignal = std::make_unique<RemovedOnSignal>(temporary);
    }

    // An unnamed file gets the page's name when there is no page yet, else
    // a temporary one for the moment it takes to replace the page.
    void nameUnnamed()
    {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            inPlace = true;
            return;
        }
        if (errno != EEXIST)
            CannotCreate(path, errno);
            // Renaming over a page makes ext4 start writing the new file's data
            // out first, inside the rename, and a kill then could leave the
            // temporary name behind. Started here, before there is a name, the
            // rename finds nothing left to start.
#ifdef SYNC_FILE_RANGE_WRITE
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
        const TemporaryNaming naming;
        temporary = FirstFreeName(path, [&self](const std::string& candidate) {
            return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW)
                   == 0;
        });
        if (temporary.empty())
            CannotCreate(path, errno);
        removedOnSignal = std::make_unique<RemovedOnSignal>(temporary);
    }

    void close()
    {
        const int error = ::close(fd) == 0 ? 0 : errno;
        fd = -1;
        if (error != 0)
            CannotWrite(path, error);
    }
};

ReplacementFile::ReplacementFile(const std::string& path, std::uint32_t mode)
    : state_(new State{path, static_cast<mode_t>(mode), -1, {}, nullptr, false})
{
    try {
        state_->openUnnamed();
        if (state_->fd < 0)
            state_->openNamed();
    } catch (...) {
        delete state_;
        throw;
    }
}

ReplacementFile::~ReplacementFile()
{
    if (state_->fd >= 0)
        ::close(state_->fd);
    if (!state_->inPlace && !state_->temporary.empty())
        ::unlink(state_->temporary.c_str());
    delete state_;
}

void ReplacementFile::write(std::string_view bytes)
{
    if (!WriteAll(state_->fd, bytes))
        CannotWrite(state_->path, errno);
}

void ReplacementFile::putInPlace()
{
    // The bits are set explicitly: the umask must not take any away.
    if (!state_->modeSet && ::fchmod(state_->fd, state_->mode) != 0)
        CannotWrite(state_->path, errno);
    if (state_->temporary.empty())
        state_->nameUnnamed();
    state_->close();
    if (state_->inPlace)
        return;
    if (std::rename(state_->temporary.c_str(), state_->path.c_str()) != 0)
        CannotCreate(state_->path, errno);
    state_->inPlace = true;
    state_->removedOnSignal.reset();
}

} // namespace lanterna
