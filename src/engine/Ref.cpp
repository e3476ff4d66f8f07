/*
 * Decides how the misuse of a handle is reported: an empty handle asks for a report each time, an
 * unbound one never, and a destroyed object once, remembered in the life record its handles share.
 */
#include "engine/Ref.h"

#include "engine/TypeName.h"

namespace engine {

void throwDeadReference(const std::type_info& type, ObjectLife* life) {
    const std::string name = typeName(type);
    if (!life) throw DeadReference("use of an empty engine::Ref<" + name + ">", true);
    if (life->unbound) throw DeadReference("use of an unbound " + name + " (its binding failed)", false);
    // Read before the flag is set, so that the first use still reports.
    const bool first = !life->deadUseReported;
    life->deadUseReported = true;
    throw DeadReference("use of a destroyed " + name, first);
}

const std::shared_ptr<ObjectLife>& unboundLife() {
    static const std::shared_ptr<ObjectLife> life = [] {
        auto l = std::make_shared<ObjectLife>();
        l->alive = false;
        l->unbound = true;
        l->deadUseReported = true;
        return l;
    }();
    return life;
}

}  // namespace engine
