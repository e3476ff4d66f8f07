/*
 * Replaces the program's global operator new and delete so that a probe can report the largest
 * single request. The flag and the maximum are shared by the whole program, so probes must not
 * overlap.
 */
#include "AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> tracking{false};
std::atomic<std::size_t> largestSeen{0};
}  // namespace

void* operator new(std::size_t size) {
    if (tracking.load(std::memory_order_relaxed)) {
        std::size_t seen = largestSeen.load(std::memory_order_relaxed);
        // A failed exchange reloads seen: if 300 is to replace 100 but another thread stores 400
        // first, the loop ends and 400 stays.
        while (size > seen && !largestSeen.compare_exchange_weak(seen, size)) {
        }
    }
    // A request for 0 bytes must still give a non-null pointer, which malloc(0) does not promise.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// The replacement new above takes its memory from malloc, so free is the matching release.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace wiretest {

AllocationProbe::AllocationProbe() {
    largestSeen = 0;
    tracking = true;
}

AllocationProbe::~AllocationProbe() {
    tracking = false;
}

std::size_t AllocationProbe::largest() const {
    return largestSeen.load();
}

}  // namespace wiretest
