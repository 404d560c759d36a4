#pragma once
// One read of the stored styles, for the commands that read them.

#include "styles/store.h"
#include "support/registry.h"

#include <cstdint>

namespace lanterna::cli {

// `read` given the style count, in one read of the store from the count to
// its last value: the hive is opened once, and styles another program saves
// meanwhile are seen whole or not at all. Only the first run, which has the
// count and style 0 to write, writes them first in a write of its own.
template <class Read>
auto InOneReadOfTheStyles(Read&& read)
{
    {
        RegistryBatch batch(RootKey::CurrentUser, BatchMode::Read);
        if (const auto count = ReadSetUpStyleCount())
            return batch.CommitEvenWhenRefused([&] { return read(*count); });
    }
    const std::int32_t count = EnsureStyleStore();
    RegistryBatch batch(RootKey::CurrentUser, BatchMode::Read);
    return batch.CommitEvenWhenRefused([&] { return read(count); });
}

} // namespace lanterna::cli
