/*
 * Builds a 256-slot table of maker functions from ClassTable at compile time and uses it to turn a
 * class id into a new object. The checks on ClassTable also run at compile time, so a wrong id
 * stops the build, and create needs only a range test and a null test. The table is constant, so
 * concurrent calls share no changing state.
 */
#include "protocol/ProtocolObjectFactory.h"

#include <fmt/format.h>

#include "protocol/WireError.h"

namespace game::io::protocol {
namespace {

template <class... Entries>
constexpr bool idsAgreeWithClasses(ClassList<Entries...>) {
    return ((Entries::ID == Entries::Type::CLASSID) && ...);
}

template <class... Entries>
constexpr bool idsAreUniqueBytes(ClassList<Entries...>) {
    std::array<int32_t, sizeof...(Entries)> ids{Entries::ID...};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Ids index a 256-entry array and travel as one byte, so 255 is the last that fits.
        if (ids[i] < 0 || ids[i] > 255) return false;
        for (std::size_t j = i + 1; j < ids.size(); ++j)
            if (ids[i] == ids[j]) return false;
    }
    return true;
}

static_assert(idsAgreeWithClasses(ClassTable{}), "a class's CLASSID disagrees with its id in ClassTable");
static_assert(idsAreUniqueBytes(ClassTable{}), "ClassTable holds a duplicate id or one outside 0..255");
static_assert(ClassTable::SIZE == 77, "ClassTable must list every class of the protocol");

using Maker = std::unique_ptr<Wire::ProtocolObject> (*)();

template <class T>
std::unique_ptr<Wire::ProtocolObject> make() {
    return std::make_unique<T>();
}

template <class... Entries>
constexpr std::array<Maker, 256> makersOf(ClassList<Entries...>) {
    // Starts all null, so ids without an entry, such as 8 and 9, stay null and create can reject
    // them.
    std::array<Maker, 256> makers{};
    ((makers[Entries::ID] = &make<typename Entries::Type>), ...);
    return makers;
}

constexpr std::array<Maker, 256> MAKERS = makersOf(ClassTable{});

template <class... Entries>
constexpr std::array<int32_t, sizeof...(Entries)> idsOf(ClassList<Entries...>) {
    return {Entries::ID...};
}

}  // namespace

std::unique_ptr<Wire::ProtocolObject> ProtocolObjectFactory::create(int32_t classId) const {
    // The range test comes first because a negative id cast to size_t would index far past the
    // array.
    if (classId < 0 || classId > 255 || MAKERS[static_cast<std::size_t>(classId)] == nullptr) {
        throw Wire::DecodeError(fmt::format("Unknown class id: {}", classId));
    }
    return MAKERS[static_cast<std::size_t>(classId)]();
}

const std::array<int32_t, ProtocolObjectFactory::CLASS_COUNT>& ProtocolObjectFactory::classIds() {
    static constexpr auto IDS = idsOf(ClassTable{});
    return IDS;
}

}  // namespace game::io::protocol
