#include "styles/snapshot.h"

#include "styles/layout.h"
#include "styles/pagelook.h"
#include "styles/storedvalue.h"
#include "styles/store.h"
#include "support/registry.h"

namespace lanterna {

StyleSnapshot TakeStyleSnapshot(std::int32_t styleIndex)
{
    const std::string key = StyleKey(styleIndex);
    // Every value is read before any is used: a failed read leaves no
    // snapshot at all, so the order of use cannot show. One read of the
    // store: never half of a style another program is saving.
    RegistryBatch batch(RootKey::CurrentUser, BatchMode::Read);
    Style style;
    batch.CommitEvenWhenRefused([&] {
        for (const auto& value : RunValueOrder())
            ReadStyleValue(key, value, style);
    });
    return SnapshotOf(style);
}

} // namespace lanterna
