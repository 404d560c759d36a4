#pragma once
// Replacing a file in one step: the new bytes go to a file of their own,
// which takes the old file's place only once it is complete. A failure or a
// kill at any moment leaves the old file or the complete new one, and no
// temporary file behind.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lanterna {

// What stands at a path, seen without following a link there.
struct ExistingFile {
    // The permission bits, setuid, setgid and sticky included (0 on Windows).
    std::uint32_t mode = 0;
    // False when an ordinary process of this user could not open it for
    // writing (see MayWriteAsOrdinaryUser).
    bool writable = true;
};

// The regular file at `path` itself; nothing for a link (which a new file
// replaces, leaving its target alone), a folder, anything else, or nothing.
std::optional<ExistingFile> LookAtFile(const std::string& path);

struct FileOwnership {
    std::uint32_t mode = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
};

struct ProcessIdentity {
    std::uint32_t user = 0;
    std::vector<std::uint32_t> groups;
};

// Whether opening the file for writing would be allowed by its permission
// bits alone: the owner's bits for its owner, the group's for a member of
// its group, the others' for anyone else. A privileged process is judged
// like any other, so a page made read-only stays so even for root.
bool MayWriteAsOrdinaryUser(const FileOwnership& file, const ProcessIdentity& process);

// The permission bits of a new file: the read, write and execute bits of the
// file it replaces, never setuid, setgid or sticky; 0666 less `umask` when
// it replaces none.
std::uint32_t ReplacementMode(std::optional<std::uint32_t> oldMode, std::uint32_t umask);

// The process's umask, read without changing it.
std::uint32_t ProcessUmask();

// The name a new file has until it takes its place: ".lanterna-", the
// number of the process writing it in decimal, "-" and six letters that
// `random` supplies. It says whose it is and who is writing it, so that a
// later run can remove what a killed one left (see lefttemporaries.h) and
// leave alone what another running process is still writing. Hidden where
// a leading dot hides files; at most 27 characters.
std::string MarkedTemporaryName(std::uint32_t process, std::uint64_t random);

// The process named in `name` when MarkedTemporaryName could have given it;
// nothing for any other name.
std::optional<std::uint32_t> TemporaryMaker(std::string_view name);

// A temporary name beside a file named `name`, never longer than `name`
// itself, hidden where a leading dot hides files. `random` supplies the
// letters. For the files whose folder takes no marked name (a name or a
// path at the system's limit): it carries no mark, so no later run can
// tell that it was left behind.
std::string TemporaryNameFor(std::string_view name, std::uint64_t random);

class ReplacementFile {
public:
    // Starts the new file that is to replace `path`, with permission bits
    // `mode`. Throws std::runtime_error("Cannot create file PATH: reason").
    ReplacementFile(const std::string& path, std::uint32_t mode);
    // Drops the new file unless it was put in place.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Throws std::runtime_error("Cannot write file PATH: reason").
    void write(std::string_view bytes);
    // Puts the new file in the old one's place. Throws "Cannot write file
    // PATH: reason" or "Cannot create file PATH: reason".
    void putInPlace();

    // For tests: start every file under a temporary name of its own, as on
    // file systems that cannot create a file without a name.
    static void UseNamedFilesOnly(bool named);

private:
    struct State;
    State* state_;
};

} // namespace lanterna
