#pragma once
// Helpers shared by the registry suites.

#include "support/registry.h"
#include "support/registry_raw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace lanterna::detail {

// Lets GoogleTest show a stored value, zero bytes included, when a check fails.
inline void PrintTo(const RawValue& value, std::ostream* out)
{
    *out << "{type " << static_cast<unsigned>(value.type) << ", "
         << testing::PrintToString(value.bytes) << "}";
}

} // namespace lanterna::detail

namespace lanterna::test {

inline constexpr RootKey HKCU = RootKey::CurrentUser;

// The message of the ERegistryException `call` raises. Exceptions of any
// other type pass through and fail the test.
template <class Call>
std::string RegistryErrorOf(Call&& call)
{
    try {
        call();
    } catch (const ERegistryException& error) {
        return error.what();
    }
    return "(no ERegistryException)";
}

// A fixture whose test owns the key Key() and nothing else in the hive, so
// tests never see each other's values nor touch the user's styles. The key
// starts missing and is removed at the end.
class OwnKeyTest : public testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        key_ = "Software\\LanternaTests\\" + name;
        RegRemoveKey(HKCU, key_);
    }
    void TearDown() override { RegRemoveKey(HKCU, key_); }

    const std::string& Key() const { return key_; }
    std::string Key(const std::string& below) const { return key_ + "\\" + below; }

private:
    std::string key_;
};

} // namespace lanterna::test
