#pragma once
// A layer under SQLite's own file layer that fails one chosen call, as a
// failing disk, a full file system or a lost lock would, so that a test can
// walk a use of the hive through every I/O fault in turn, as SQLite tests
// itself. Every connection opened while a FaultyFiles lives goes through it.
// POSIX only, like the hive.

namespace lanterna::test {

enum class FileCall { Open, Read, Write, Sync, Lock, Delete };

inline constexpr FileCall EveryFileCall[] = {FileCall::Open, FileCall::Sync, FileCall::Write,
                                             FileCall::Read, FileCall::Lock, FileCall::Delete};

const char* NameOf(FileCall call);

class FaultyFiles {
public:
    FaultyFiles();
    ~FaultyFiles();
    FaultyFiles(const FaultyFiles&) = delete;
    FaultyFiles& operator=(const FaultyFiles&) = delete;

    // Fails the `nth` call of `call` from now on (counting from 1) with an
    // I/O error, and no other call.
    void FailNth(FileCall call, int nth);
    // Fails nothing more.
    void Disarm();
    // Whether the planned failure has happened.
    bool Failed() const;
};

} // namespace lanterna::test
