/*
 * Puts a caught exception into words for the error log: it is rethrown here to learn its type, and
 * at most one line comes out.
 */
#include "engine/Guard.h"

#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/TypeName.h"

namespace engine {

void reportFailure(std::string_view what, std::exception_ptr failure, const Component* who) noexcept {
    try {
        std::string line(what);
        if (who) line += " of " + typeName(typeid(*who)) + " on \"" + who->node().name() + "\"";
        try {
            std::rethrow_exception(failure);
        } catch (const DeadReference& e) {
            // Leaves before Log::error, so a dead reference that was reported earlier adds no
            // second line.
            if (!e.firstReport()) return;
            line += std::string(" failed: ") + e.what();
        } catch (const std::exception& e) {
            line += std::string(" failed: ") + e.what();
        } catch (...) {
            line += " failed";
        }
        Log::error(line);
    } catch (...) {
        // Reporting never fails its caller.
    }
}

}  // namespace engine
