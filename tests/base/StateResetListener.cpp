// Before each test of this program, every static record goes back to its first state (StateReset), so that the
// tests pass in any order (--gtest_shuffle). The outside services' seams go back to their stand-ins too: they live
// in the engine, below the reset list, and a test that puts its own service in place need not put it back.
#include <gtest/gtest.h>

#include "base/StateReset.h"
#include "engine/services/Services.h"

namespace {

class StateResetListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        StateReset::runAll();
        engine::Services::reset();
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateResetListener);
    return true;
}();

}  // namespace
