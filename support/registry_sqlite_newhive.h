#pragma once
// A hive file that does not exist yet, made whole under a temporary name
// beside it and given its name only once its first batch has committed.
//
// SQLite's journal makes a first write to a new file cost four waits for the
// disk (the journal, its folder, the journal again, the file), the most
// expensive part of a program's first run. A file no one else can see needs
// no journal: it is written without one, waited for once, and linked into
// place. A kill at any moment leaves no hive, or the whole one. Should
// another program have made the hive meanwhile, everything this batch
// stored is written into that one instead, in a transaction of its own.

#include "support/registry_sqlite_db.h"
#include "support/registry_sqlite_image.h"
#include "support/signalcleanup.h"

#include <memory>
#include <optional>
#include <string>

namespace lanterna::detail {

class NewHive {
public:
    // Starts the file that is to become the hive at `hivePath`, whose folder
    // exists. Raises SqliteFailure.
    explicit NewHive(const std::string& hivePath);
    // Removes the file unless it was put in place.
    ~NewHive();
    NewHive(const NewHive&) = delete;
    NewHive& operator=(const NewHive&) = delete;

    SqliteConnection& connection() { return *connection_; }
    const std::string& temporaryPath() const { return temporary_; }

    // Once the batch's access has committed: gives the file the hive's name,
    // or writes what it holds into the hive another program made meanwhile.
    // Answers an image of the hive when the file took its name, so the run
    // need not open the hive again to read it. Raises SqliteFailure.
    std::shared_ptr<const HiveImage> PutInPlace();
    // In a forked child: forgets the parent's file without touching it.
    void Forget() noexcept;

private:
    std::string hive_;
    std::string temporary_;
    std::optional<RemovedOnSignal> removedOnSignal_;
    std::unique_ptr<SqliteConnection> connection_;
    bool done_ = false;
};

} // namespace lanterna::detail
