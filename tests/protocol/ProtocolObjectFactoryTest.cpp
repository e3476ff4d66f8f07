/*
 * Runs the registered protocol classes through packing and unpacking and checks the factory that
 * creates them by id. Filler and NonDefaultChecker are visitors handed to a class's static visit
 * function: the first sets the fields before packing, the second inspects them after unpacking.
 * Comparing frames alone would miss a field that both directions leave out, because the two frames
 * would still agree; the checker finds it still at its default.
 */
#include "protocol/ProtocolObjectFactory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "protocol/WireSerializer.h"

namespace {

using namespace game::io::protocol;

// Gives every field a value other than its default; records inside lists and inline records are filled too, so a
// field that save or load skipped (or read in the wrong order) cannot come back equal.
struct Filler {
    // The round-trip test starts it at the class id, so values differ between classes as well as
    // between fields.
    int seed = 1;

    template <class T>
    void operator()(std::string_view, T& value, Wire::FieldFlag flag = Wire::FieldFlag::NONE) {
        if (flag == Wire::FieldFlag::CLIENT_TRAILER) return;  // always 0 by definition
        // Moves on before each field, so two neighbours of the same type get different values and
        // a swapped order shows.
        ++seed;
        if constexpr (std::is_same_v<T, bool>) {
            value = true;
        } else if constexpr (std::is_same_v<T, uint8_t>) {
            // Stays within 200 to 249, above 127, so a byte wrongly read as signed would not come
            // back equal.
            value = static_cast<uint8_t>(200 + seed % 50);
        } else if constexpr (std::is_same_v<T, int16_t>) {
            value = static_cast<int16_t>(-1000 - seed);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            // Lies below -65536, so the value does not fit in 16 bits and the upper bytes have to
            // survive too.
            value = -70000 - seed;
        } else if constexpr (std::is_same_v<T, int64_t>) {
            // Needs more than 32 bits, so a value cut to its low half is noticed.
            value = (int64_t{1} << 40) + seed;
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = "t\xC3\xA9" + std::to_string(seed);
        } else if constexpr (std::is_enum_v<T>) {
            // Picks the highest number, taking the enum's values to run from 0 without gaps.
            value = static_cast<T>(EnumInfo<T>::VALUES.size() - 1);
        } else if constexpr (Wire::fields::IsVector<T>::value) {
            using E = typename T::value_type;
            // Two elements rather than one, so that the step from one element to the next is
            // exercised as well.
            value.resize(2);
            for (auto& element : value) {
                if constexpr (std::is_same_v<E, uint8_t>) {
                    element = static_cast<uint8_t>(seed++);
                } else if constexpr (std::is_same_v<E, int32_t>) {
                    element = -seed++;
                } else if constexpr (std::is_same_v<E, std::string>) {
                    element = "s" + std::to_string(seed++);
                } else {
                    E::visit(element, *this);
                }
            }
        } else if constexpr (Wire::fields::IsOptional<T>::value) {
            // emplace creates the inline record first, as an empty optional has nothing to visit.
            T::value_type::visit(value.emplace(), *this);
        }
    }
};

// Fails for any field (nested ones included) still at its default.
struct NonDefaultChecker {
    std::string path;

    // Each nested level gets a new checker whose path is extended by the field's label, so a
    // failure names the way down to the field. Elements that are not records are covered by the
    // size check and by the frame comparison in the test.
    template <class T>
    void operator()(std::string_view label, const T& value, Wire::FieldFlag flag = Wire::FieldFlag::NONE) {
        if (flag == Wire::FieldFlag::CLIENT_TRAILER) return;
        std::string where = path + "." + std::string(label);
        if constexpr (Wire::fields::IsVector<T>::value) {
            EXPECT_EQ(value.size(), 2u) << where;
            using E = typename T::value_type;
            if constexpr (std::is_base_of_v<Wire::ProtocolObject, E>) {
                for (const auto& element : value) E::visit(element, NonDefaultChecker{where});
            }
        } else if constexpr (Wire::fields::IsOptional<T>::value) {
            // The fatal assertion returns from this call, which keeps the next line from reading
            // an empty optional.
            ASSERT_TRUE(value.has_value()) << where;
            T::value_type::visit(*value, NonDefaultChecker{where});
        } else {
            EXPECT_NE(value, T{}) << where;
        }
    }
};

TEST(ProtocolObjectFactory, EveryClassRoundTripsWithEveryFieldSet) {
    const Wire::WireSerializer serializer;
    std::set<int> seen;
    forEachProtocolClass([&]<class T>() {
        SCOPED_TRACE(std::string(T::NAME));
        T original;
        T::visit(original, Filler{T::CLASSID});
        std::vector<uint8_t> frame = serializer.pack(original);
        // LENGTH takes bytes 0 to 3, so the class id is at index 4.
        ASSERT_EQ(frame[4], T::CLASSID);

        std::unique_ptr<Wire::ProtocolObject> decoded = serializer.unpack(frame);
        auto* typed = dynamic_cast<T*>(decoded.get());
        // Leaves the lambda for this class alone and the others still run; the class is then also
        // missing from seen.
        ASSERT_NE(typed, nullptr);
        T::visit(*typed, NonDefaultChecker{std::string(T::NAME)});
        EXPECT_EQ(serializer.pack(*typed), frame);
        EXPECT_EQ(typed->ToString(), original.ToString());
        // wireSize covers the payload; the 5 are LENGTH and the class id byte.
        EXPECT_EQ(original.wireSize() + 5, frame.size());
        seen.insert(T::CLASSID);
    });
    // A set drops repeats, so two classes sharing one id would also bring this count below 77.
    EXPECT_EQ(seen.size(), 77u);
}

TEST(ProtocolObjectFactory, CreatesByClassIdAndRefusesIdsWithoutClass) {
    const ProtocolObjectFactory factory;
    struct Case {
        int32_t id;
        std::string head;  // text form of the empty object, or the failure
    };
    // The ids -1 and 256 lie just outside a byte; cut down to one they would become 255 and 0, and
    // the message would show a different number.
    const Case cases[] = {
        {7, "PingPacket : id[0]"},          {5, "Param : key[] type[0] value[byte[]]"},
        {6, "ParamFilter : param[] op[0]"}, {200, "ProbeStamp : clazz[] timestamp[0]"},
        {8, "Unknown class id: 8"},         {102, "Unknown class id: 102"},
        {255, "Unknown class id: 255"},     {-1, "Unknown class id: -1"},
        {256, "Unknown class id: 256"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // One text serves both outcomes: an id that is wrongly created or wrongly refused yields a
        // text that differs from the one in its row.
        try {
            auto object = factory.create(c.id);
            EXPECT_EQ(object->classId(), c.id);
            EXPECT_EQ(object->ToString(), c.head);
        } catch (const Wire::DecodeError& e) {
            EXPECT_EQ(std::string(e.what()), c.head);
        }
    }
    EXPECT_EQ(factory.version(), 6523);
}

TEST(ProtocolObjectFactory, ClassIdsListEveryIdTheFactoryKnows) {
    const ProtocolObjectFactory factory;
    const auto& ids = ProtocolObjectFactory::classIds();
    std::set<int32_t> known(ids.begin(), ids.end());
    EXPECT_EQ(known.size(), 77u);
    // Covers the full range of the one-byte class id and compares in both directions: a listed id
    // must be creatable, and an unlisted one must be refused.
    for (int32_t id = 0; id < 256; ++id) {
        bool made = true;
        try {
            factory.create(id);
        } catch (const Wire::DecodeError&) {
            made = false;
        }
        EXPECT_EQ(made, known.count(id) == 1) << id;
    }
}

}  // namespace
