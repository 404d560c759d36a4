#include "support/lefttemporaries.h"

#include "support/replacefile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanterna {

namespace {

// A process that has ended but not yet been collected by its parent still
// answers a signal of 0. Linux shows its state in /proc; elsewhere it is
// taken to run.
bool HasEnded([[maybe_unused]] pid_t process)
{
#ifdef __linux__
    const std::string stat = "/proc/" + std::to_string(process) + "/stat";
    std::FILE* file = std::fopen(stat.c_str(), "re");
    if (!file)
        return false;
    char text[512];
    const std::size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[length] = '\0';
    // "PID (NAME) STATE ...": the name may hold anything, ")" included.
    const std::string_view fields(text, length);
    const std::size_t close = fields.rfind(')');
    if (close == std::string_view::npos || close + 2 >= fields.size())
        return false;
    const char state = fields[close + 2];
    return state == 'Z' || state == 'X';
#else
    return false;
#endif
}

bool IsRegularFile(int folder, const dirent& entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_REG;
    struct stat info { };
    return fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

} // namespace

bool ProcessRuns(std::uint32_t process)
{
    // No process has such a number; and kill() reads a negative one as a
    // whole group of processes.
    if (process == 0 || process > static_cast<std::uint32_t>(INT_MAX))
        return false;
    const auto pid = static_cast<pid_t>(process);
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return false;
    return !HasEnded(pid);
}

void RemoveLeftTemporaries(const std::string& folder)
{
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!listing)
        return;
    const int fd = ::dirfd(listing);
    const auto self = static_cast<std::uint32_t>(::getpid());
    while (const dirent* entry = ::readdir(listing)) {
        const std::optional<std::uint32_t> maker = TemporaryMaker(entry->d_name);
        if (maker && *maker != self && IsRegularFile(fd, *entry) && !ProcessRuns(*maker))
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(listing);
}

} // namespace lanterna
