/*
 * Wraps SQLite's default file layer and takes its place as the default, so that one planned call
 * can fail. The constructor copies the real layer and replaces four of its functions; Open then
 * gives each file a method table that asks FailsNow before the calls that can fail and passes the
 * rest straight on. SQLite calls plain functions, so they all share the one global plan. Hence
 * only one FaultyFiles may live at a time, and connections opened under it must be closed before
 * it goes.
 */
#include "common/faultyfiles.h"

#include <sqlite3.h>

#include <cerrno>
#include <optional>
#include <stdexcept>

namespace lanterna::test {

namespace {

// What is to fail and how far the count has come. The real layer stays set while a FaultyFiles
// lives; an empty call means that nothing is planned.
struct Plan {
    sqlite3_vfs* real = nullptr;
    std::optional<FileCall> call;
    int nth = 0;
    int seen = 0;
    bool failed = false;
};

Plan plan;

// True when this call is the one planned to fail; the error then looks like
// the system's own.
bool FailsNow(FileCall call)
{
    // The order matters: seen grows only for the planned kind, and only until the failure. With
    // Write and nth 3, the first two writes count 1 and 2 and go through, the third fails and
    // later ones pass again.
    if (plan.failed || plan.call != call || ++plan.seen < plan.nth)
        return false;
    plan.failed = true;
    errno = EIO;
    return true;
}

// Our file, and SQLite's own behind it in the same block.
struct FaultyFile {
    // Must stay first: SQLite knows only this part, and Real() casts its address back to the
    // whole.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file)
{
    return reinterpret_cast<FaultyFile*>(file)->real;
}

const sqlite3_io_methods& RealMethods(sqlite3_file* file)
{
    return *Real(file)->pMethods;
}

int Close(sqlite3_file* file)
{
    return RealMethods(file).xClose(Real(file));
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    // A planned failure never reaches the real file, so the buffer stays as it was.
    if (FailsNow(FileCall::Read))
        return SQLITE_IOERR_READ;
    return RealMethods(file).xRead(Real(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (FailsNow(FileCall::Write))
        return SQLITE_IOERR_WRITE;
    return RealMethods(file).xWrite(Real(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    return RealMethods(file).xTruncate(Real(file), size);
}

int Sync(sqlite3_file* file, int flags)
{
    if (FailsNow(FileCall::Sync))
        return SQLITE_IOERR_FSYNC;
    return RealMethods(file).xSync(Real(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return RealMethods(file).xFileSize(Real(file), size);
}

int Lock(sqlite3_file* file, int level)
{
    if (FailsNow(FileCall::Lock))
        return SQLITE_IOERR_LOCK;
    return RealMethods(file).xLock(Real(file), level);
}

int Unlock(sqlite3_file* file, int level)
{
    return RealMethods(file).xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* reserved)
{
    return RealMethods(file).xCheckReservedLock(Real(file), reserved);
}

int FileControl(sqlite3_file* file, int op, void* argument)
{
    return RealMethods(file).xFileControl(Real(file), op, argument);
}

int SectorSize(sqlite3_file* file)
{
    return RealMethods(file).xSectorSize(Real(file));
}

int DeviceCharacteristics(sqlite3_file* file)
{
    return RealMethods(file).xDeviceCharacteristics(Real(file));
}

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory)
{
    return RealMethods(file).xShmMap(Real(file), region, size, extend, memory);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return RealMethods(file).xShmLock(Real(file), offset, n, flags);
}

void ShmBarrier(sqlite3_file* file)
{
    RealMethods(file).xShmBarrier(Real(file));
}

int ShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return RealMethods(file).xShmUnmap(Real(file), deleteFlag);
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages)
{
    return RealMethods(file).xFetch(Real(file), offset, amount, pages);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages)
{
    return RealMethods(file).xUnfetch(Real(file), offset, pages);
}

// Entries follow the order of SQLite's struct. Version 3 tells SQLite that the shared-memory and
// fetch entries are there too.
const sqlite3_io_methods faultyMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    // Without methods SQLite has nothing to close, which is right when the planned failure comes
    // before the real open.
    faulty->base.pMethods = nullptr;
    // The real file's block starts right behind ours, in the room that szOsFile asks for.
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    faulty->real->pMethods = nullptr;
    if (FailsNow(FileCall::Open))
        return SQLITE_CANTOPEN;
    // The real layer gets itself as its first argument, not our copy.
    const int result = plan.real->xOpen(plan.real, name, faulty->real, flags, outFlags);
    // SQLite closes whatever has methods, even after a failed open.
    if (faulty->real->pMethods)
        faulty->base.pMethods = &faultyMethods;
    return result;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder)
{
    if (FailsNow(FileCall::Delete))
        return SQLITE_IOERR_DELETE;
    return plan.real->xDelete(plan.real, name, syncFolder);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return plan.real->xAccess(plan.real, name, flags, result);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return plan.real->xFullPathname(plan.real, name, size, out);
}

sqlite3_vfs faultyVfs;

} // namespace

const char* NameOf(FileCall call)
{
    switch (call) {
    case FileCall::Open:
        return "open";
    case FileCall::Read:
        return "read";
    case FileCall::Write:
        return "write";
    case FileCall::Sync:
        return "sync";
    case FileCall::Lock:
        return "lock";
    case FileCall::Delete:
        return "delete";
    }
    return "?";
}

FaultyFiles::FaultyFiles()
{
    plan = Plan{};
    // Looked up before ours is registered, since afterwards the default would be ours.
    plan.real = sqlite3_vfs_find(nullptr);
    if (!plan.real)
        throw std::runtime_error("SQLite has no file layer");
    // Everything else is SQLite's own, called as it is.
    faultyVfs = *plan.real;
    faultyVfs.pNext = nullptr;
    faultyVfs.zName = "lanterna-faulty";
    // SQLite allocates this much per file: with 8-byte pointers ours takes 16, so a real size of
    // 120 gives 136.
    faultyVfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + plan.real->szOsFile;
    faultyVfs.xOpen = Open;
    faultyVfs.xDelete = Delete;
    faultyVfs.xAccess = Access;
    faultyVfs.xFullPathname = FullPathname;
    if (sqlite3_vfs_register(&faultyVfs, 1) != SQLITE_OK)
        throw std::runtime_error("cannot install the faulty file layer");
}

// Makes the real layer the default again; the plan is emptied last because it holds the pointer to
// it.
FaultyFiles::~FaultyFiles()
{
    sqlite3_vfs_unregister(&faultyVfs);
    sqlite3_vfs_register(plan.real, 1);
    plan = Plan{};
}

void FaultyFiles::FailNth(FileCall call, int nth)
{
    plan.call = call;
    plan.nth = nth;
    // Counting starts afresh, so a test can raise nth run by run until Failed() stays false.
    plan.seen = 0;
    plan.failed = false;
}

void FaultyFiles::Disarm()
{
    // Only the call is cleared, so Failed() still tells what happened before.
    plan.call.reset();
}

bool FaultyFiles::Failed() const
{
    return plan.failed;
}

} // namespace lanterna::test
