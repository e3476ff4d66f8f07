/*
 * Turns a type_info's mangled name into readable C++, or returns it unchanged when demangling
 * fails.
 */
#include "engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string typeName(const std::type_info& type) {
    int status = 0;
    // The demangler mallocs this buffer, so free must release it, not delete.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace engine
