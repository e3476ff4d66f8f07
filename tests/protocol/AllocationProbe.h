#pragma once

#include <cstddef>

namespace wiretest {

// While one lives, records the largest single allocation made through operator new (on any thread), so a test
// can prove that a hostile count or length allocates nothing near what it claims.
class AllocationProbe {
  public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    std::size_t largest() const;
};

}  // namespace wiretest
