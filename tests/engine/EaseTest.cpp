/*
 * Compares the engine's easing curves with the table printed by a reference library, then checks
 * the ends and the overshoot directly. The table comes from a node process and is read as rows of
 * curve name, time and expected value.
 */
#include "engine/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

// Runs the reference easing library (d3-ease, a test peer) through node and reads its table.
std::string referenceTable() {
    // Returns an empty string when the process cannot be started. No row is then read, and the
    // count of curves at the end of the test fails.
    std::string cmd = std::string("node ") + FERRO_SOURCE_DIR + "/tests/engine/ease_golden.mjs " +
                      FERRO_TEST_PEERS_DIR + "/d3-ease/dist/d3-ease.mjs";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

TEST(EaseTest, EveryCurveMatchesTheReferenceLibrary) {
    std::map<std::string, engine::Ease> byName;
    for (int i = 0; i < engine::EASE_COUNT; ++i)
        byName[std::string(engine::easeName(engine::Ease(i)))] = engine::Ease(i);

    std::istringstream table(referenceTable());
    std::string name;
    double t, expected;
    std::map<std::string, int> seen;
    while (table >> name >> t >> expected) {
        // Stops at a name the engine does not have; the lookup below would otherwise insert a
        // default entry for it.
        ASSERT_TRUE(byName.count(name)) << name;
        // The reference scales its exponential curves to meet 0 and 1 exactly; the classic curve is off by up
        // to 2^-10 near the ends.
        double tolerance = name.find("Expo") != std::string::npos ? 1.1e-3 : 2e-6;
        // 2^-10 is about 0.00098, just inside the 1.1e-3 allowed for the exponential curves.
        EXPECT_NEAR(engine::ease(byName[name], static_cast<float>(t)), expected, tolerance) << name << " at " << t;
        ++seen[name];
    }
    // Counts distinct names, so a curve without a single row in the table is noticed.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(engine::EASE_COUNT)) << "node or d3-ease missing?";
}

TEST(EaseTest, EndsAreExactAndBackOvershoots) {
    for (int i = 0; i < engine::EASE_COUNT; ++i) {
        auto e = engine::Ease(i);
        EXPECT_EQ(engine::ease(e, 0), 0) << engine::easeName(e);
        // Compared exactly, so the exponential curves must also land on 0 and 1. Times outside the
        // range give the nearer end.
        EXPECT_EQ(engine::ease(e, 1), 1) << engine::easeName(e);
        EXPECT_EQ(engine::ease(e, -0.5f), 0) << engine::easeName(e);
        EXPECT_EQ(engine::ease(e, 1.5f), 1) << engine::easeName(e);
    }
    // Only the time is limited, not the result: the back curves leave the range from 0 to 1 on
    // their way.
    EXPECT_GT(engine::ease(engine::Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(engine::ease(engine::Ease::InBack, 0.2f), 0.0f);
}

}  // namespace
