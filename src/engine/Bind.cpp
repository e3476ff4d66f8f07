/*
 * Words the error for a failed bind, telling a missing component from a missing node; both
 * messages quote the path and the starting node's name.
 */
#include "engine/Bind.h"

#include "engine/Log.h"
#include "engine/TypeName.h"

namespace engine {

void logBindingMiss(const Node& root, std::string_view path, const std::type_info& type, bool nodeFound) {
    const std::string where = "\"" + std::string(path) + "\" below \"" + root.name() + "\"";
    if (nodeFound) {
        Log::error("binding failed: no " + typeName(type) + " on " + where);
    } else {
        Log::error("binding failed: no node " + where + " for " + typeName(type));
    }
}

}  // namespace engine
