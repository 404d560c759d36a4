#pragma once
// Every test process works on a settings hive of its own, never on the
// user's: off Windows an SQLite file in a temporary folder, on Windows the
// current user's registry root redirected to a scratch key that is removed
// afterwards. One PrivateHive lives for the whole of main().

#include <memory>

namespace lanterna::test {

class PrivateHive {
public:
    PrivateHive();
    ~PrivateHive();
    PrivateHive(const PrivateHive&) = delete;
    PrivateHive& operator=(const PrivateHive&) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace lanterna::test
