// Gold amounts in 64 bits: sums, differences and products saturate at the ends of the range, a 32-bit field takes an
// amount clamped, and every amount is written out whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "base/BaseUtils.h"
#include "base/Gold.h"

namespace {

constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();

TEST(GoldTest, SumsDifferencesAndProductsSaturateInsteadOfWrapping) {
    struct Case {
        std::int64_t a, b, sum, product, difference;
    };
    // MIN times -1 is one more than MAX and so gives MAX, as does 0 minus MIN. MIN plus MAX is -1,
    // since opposite ends don't overflow. The last product, 9e18, still fits below the limit of
    // about 9.22e18 and stays exact.
    for (const Case& c :
         {Case{2'147'483'647, 1, 2'147'483'648, 2'147'483'647, 2'147'483'646},
          Case{300'000'000, 9, 300'000'009, 2'700'000'000, 299'999'991}, Case{MAX, 1, MAX, MAX, MAX - 1},
          Case{MIN, -1, MIN, MAX, MIN + 1}, Case{MAX, MAX, MAX, MAX, 0}, Case{MIN, MAX, -1, MIN, MIN},
          Case{0, MIN, MIN, 0, MAX}, Case{MAX, MIN, -1, MIN, MAX},
          Case{-3'000'000'000, -3'000'000'000, -6'000'000'000, 9'000'000'000'000'000'000, 0}}) {
        EXPECT_EQ(Gold::sum(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(Gold::product(c.a, c.b), c.product) << c.a << " x " << c.b;
        EXPECT_EQ(Gold::difference(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
    // Three billion is past the 32-bit maximum of 2,147,483,647 and stops there; a plain narrowing
    // would wrap to a negative amount. A value in range, such as -7, is kept.
    EXPECT_EQ(Gold::clamp(3'000'000'000), std::numeric_limits<int>::max());
    EXPECT_EQ(Gold::clamp(-3'000'000'000), std::numeric_limits<int>::min());
    EXPECT_EQ(Gold::clamp(-7), -7);
}

TEST(GoldTest, AmountsPast32BitsAreWrittenWhole) {
    // A 32-bit step anywhere on the way would change these digits. The signed form adds a plus to
    // gains, while losses look the same in both forms.
    EXPECT_EQ(BaseUtils::formatNumber(3'000'000'000), "3,000,000,000");
    EXPECT_EQ(BaseUtils::formatNumber(-2'700'000'000), "-2,700,000,000");
    EXPECT_EQ(BaseUtils::formatNumberWithSign(2'700'000'000), "+2,700,000,000");
    EXPECT_EQ(BaseUtils::formatNumberWithSign(-2'700'000'000), "-2,700,000,000");
    EXPECT_EQ(BaseUtils::formatNumber(MAX), "9,223,372,036,854,775,807");
    EXPECT_EQ(BaseUtils::formatNumber(MIN), "-9,223,372,036,854,775,807");
}

}  // namespace
