#include "support/registry_sqlite_probe.h"

#include <cstddef>
#include <list>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanterna::detail {

namespace {

struct Probe {
    std::string path;
    dev_t device;
    ino_t inode;
    int fd;
};

// A process uses one hive; a test process one after another, each removed
// when its test ends. Closing the descriptor of one no longer in use takes
// no lock from anyone.
constexpr std::size_t KeptProbes = 16;

// The byte SQLite locks for writing while a connection holds its write lock
// ("reserved"), and on through the commit.
constexpr off_t ReservedByte = 0x40000001;

} // namespace

int HiveProbe(const std::string& hivePath)
{
    static std::mutex guard;
    static std::list<Probe> probes;
    struct stat now { };
    if (stat(hivePath.c_str(), &now) != 0)
        return -1;
    const std::lock_guard lock(guard);
    for (auto probe = probes.begin(); probe != probes.end(); ++probe)
        if (probe->path == hivePath && probe->device == now.st_dev && probe->inode == now.st_ino) {
            probes.splice(probes.begin(), probes, probe);
            return probe->fd;
        }
    const int fd = open(hivePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return -1;
    struct stat opened { };
    fstat(fd, &opened);
    // Kept even when the file was replaced meanwhile: it may be one this
    // process's connections hold locks on.
    probes.push_front({hivePath, opened.st_dev, opened.st_ino, fd});
    if (probes.size() > KeptProbes) {
        close(probes.back().fd);
        probes.pop_back();
    }
    return opened.st_dev == now.st_dev && opened.st_ino == now.st_ino ? fd : -1;
}

bool WriterAtWork(int fd)
{
    // A lock of the descriptor's own (open file description) is told of
    // every other lock on the byte, those of this process included, where
    // a process's ordinary locks never see each other.
    struct flock wanted { };
    wanted.l_type = F_WRLCK;
    wanted.l_whence = SEEK_SET;
    wanted.l_start = ReservedByte;
    wanted.l_len = 1;
    wanted.l_pid = 0;
    if (fcntl(fd, F_OFD_GETLK, &wanted) != 0)
        return true;
    return wanted.l_type != F_UNLCK;
}

} // namespace lanterna::detail
