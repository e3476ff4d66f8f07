// Before each test of this program, every static record goes back to its first state (StateReset), so that the
// tests pass in any order (--gtest_shuffle).
#include <gtest/gtest.h>

#include "base/StateReset.h"

namespace {

class StateResetListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { StateReset::runAll(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateResetListener);
    return true;
}();

}  // namespace
