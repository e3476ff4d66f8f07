/*
 * Hands out object ids from one atomic counter that starts at 1.
 */
#include "engine/Object.h"

#include <atomic>

namespace engine {

std::uint64_t Object::nextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace engine
