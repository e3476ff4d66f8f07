/*
 * Owns the one shared Services object, built on first use.
 */
#include "engine/services/Services.h"

namespace engine {

Services& Services::current() {
    static Services services;
    return services;
}

void Services::reset() {
    // Assigns in place, so references from current() stay valid.
    current() = Services();
}

}  // namespace engine
