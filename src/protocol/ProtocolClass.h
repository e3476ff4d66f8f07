/*
 * Runs one visit declaration through five visitors, which save, load, measure, find the smallest
 * size and print; each picks its handling at compile time from the field's C++ type. ProtocolClass
 * starts them from its overrides, and nested records recurse with the same visitors. Loader relies
 * on MinSizer to check a record count before it reserves memory. The visitors have to agree on
 * each type's wire form, so a new field type needs a matching branch or size in all of them.
 */
#pragma once

// The one place that turns a packet's field declaration into its encoding, decoding, size and text form.
//
// A protocol class lists its fields once, in wire order, in a static `visit(self, field)`:
//
//     static void visit(auto& self, auto&& field) {
//         field("tableid", self.tableid);
//         field("fixed_miss", self.fixed_miss, Wire::FieldFlag::CLIENT_TRAILER);
//     }
//
// The label is the field's text-form label. Field types and their wire form:
//   uint8_t u8 | int16_t i16 | int32_t i32 | int64_t i64 | bool (1 byte, non-zero is true)
//   std::string (u16 byte count + UTF-8) | an Enums:: enumeration (u8, checked on load)
//   std::vector<uint8_t> bytes, std::vector<int32_t> i32[], std::vector<std::string> string[] (i32 count + elements)
//   std::vector<Record> (i32 count + each record's payload) | std::optional<Record> (the record's payload inline)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "protocol/Enums.h"
#include "protocol/PacketInputStream.h"
#include "protocol/PacketOutputStream.h"
#include "protocol/ProtocolObject.h"
#include "protocol/WireError.h"

namespace Wire {

// NOT_LOGGED matters to Printer alone. CLIENT_TRAILER also changes Saver, Loader and MinSizer,
// while Sizer counts such a field regardless.
enum class FieldFlag : uint8_t {
    NONE,
    // Left out of the text form: the traffic log never carries it.
    NOT_LOGGED,
    // Written last by the client only (never read by load, never printed).
    CLIENT_TRAILER,
};

namespace fields {

// These traits let the visitors recognise a vector or optional of whatever content, which a plain
// is_same_v test cannot do.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The element types PacketOutputStream has a saveArray overload for; a vector of another type is
// saved record by record.
template <class T>
inline constexpr bool IS_PRIMITIVE_ELEMENT =
    std::is_same_v<T, uint8_t> || std::is_same_v<T, int32_t> || std::is_same_v<T, std::string>;

// Declared ahead because the visitors below call these functions, which in turn create visitors: a
// record can hold further records.
template <class T>
void saveFields(const T& record, PacketOutputStream& out);
template <class T>
void loadFields(T& record, PacketInputStream& in);
template <class T>
std::size_t minWireSize();

inline void saveCount(std::size_t count, PacketOutputStream& out) {
    // The count travels as an i32, so a larger size is refused before the cast could make it
    // negative.
    if (count > static_cast<std::size_t>(INT32_MAX)) throw EncodeError(fmt::format("Too many elements: {}", count));
    out.saveInt(static_cast<int32_t>(count));
}

struct Saver {
    PacketOutputStream& out;

    template <class T>
    void operator()(std::string_view label, const T& value, FieldFlag flag = FieldFlag::NONE) {
        // Nothing is written for the field, so a frame built without client fields is shorter than
        // wireSize() reports.
        if (flag == FieldFlag::CLIENT_TRAILER && !out.writesClientFields()) return;
        if constexpr (std::is_same_v<T, bool>) {
            out.saveBool(value);
        } else if constexpr (std::is_same_v<T, uint8_t>) {
            out.saveUnsignedByte(value);
        } else if constexpr (std::is_same_v<T, int16_t>) {
            out.saveShort(value);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            out.saveInt(value);
        } else if constexpr (std::is_same_v<T, int64_t>) {
            out.saveLong(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            out.saveString(value);
        } else if constexpr (std::is_enum_v<T>) {
            out.saveUnsignedByte(static_cast<uint8_t>(value));
        } else if constexpr (IsVector<T>::value) {
            saveCount(value.size(), out);
            if constexpr (IS_PRIMITIVE_ELEMENT<typename T::value_type>) {
                out.saveArray(std::span(value));
            } else {
                for (const auto& record : value) saveFields(record, out);
            }
        } else if constexpr (IsOptional<T>::value) {
            // The wire has no presence marker, so an absent record cannot be expressed: skipping
            // it would make the reader take the following bytes for the record.
            if (!value) throw EncodeError(fmt::format("Absent inline record: {}", label));
            saveFields(*value, out);
        } else {
            // The condition depends on T, so it is judged only when a type reaches this branch,
            // and there it fails the build.
            static_assert(!sizeof(T), "field type without a wire form");
        }
    }
};

// Overwrites the record field by field, so when a read throws, the fields before it already hold
// new values.
struct Loader {
    PacketInputStream& in;

    template <class T>
    void operator()(std::string_view, T& value, FieldFlag flag = FieldFlag::NONE) {
        // The field keeps the value it had before the load.
        if (flag == FieldFlag::CLIENT_TRAILER) return;
        if constexpr (std::is_same_v<T, bool>) {
            value = in.loadBool();
        } else if constexpr (std::is_same_v<T, uint8_t>) {
            value = in.loadUnsignedByte();
        } else if constexpr (std::is_same_v<T, int16_t>) {
            value = in.loadShort();
        } else if constexpr (std::is_same_v<T, int32_t>) {
            value = in.loadInt();
        } else if constexpr (std::is_same_v<T, int64_t>) {
            value = in.loadLong();
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = in.loadString();
        } else if constexpr (std::is_enum_v<T>) {
            value = game::io::protocol::makeEnum<T>(in.loadUnsignedByte());
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            if constexpr (std::is_same_v<E, uint8_t>) {
                // loadCount throws on a count the frame cannot hold, so resize never allocates for
                // more elements than there are bytes left.
                value.resize(in.loadCount(1));
                if (!value.empty()) in.loadByteArray(value);
            } else if constexpr (std::is_same_v<E, int32_t>) {
                // With 10 bytes left, a count of 2 passes and 3 throws, since each element takes
                // 4.
                value.resize(in.loadCount(4));
                in.loadIntArray(value);
            } else if constexpr (std::is_same_v<E, std::string>) {
                // Two bytes is the least a string takes: its own count with no text.
                value.resize(in.loadCount(2));
                in.loadStringArray(value);
            } else {
                std::size_t count = in.loadCount(minWireSize<E>());
                // emplace_back appends, so without clear a second load into the same object would
                // join both lists.
                value.clear();
                value.reserve(count);
                for (std::size_t i = 0; i < count; ++i) loadFields(value.emplace_back(), in);
            }
        } else if constexpr (IsOptional<T>::value) {
            // emplace puts a default record in place of an earlier one, so no old field value
            // survives the load.
            loadFields(value.emplace(), in);
        } else {
            static_assert(!sizeof(T), "field type without a wire form");
        }
    }
};

// Bytes save writes (client fields included).
struct Sizer {
    std::size_t size = 0;

    template <class T>
    void operator()(std::string_view, const T& value, FieldFlag = FieldFlag::NONE) {
        if constexpr (std::is_same_v<T, std::string>) {
            size += 2 + value.size();
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            size += 4;
            if constexpr (std::is_same_v<E, uint8_t>) {
                size += value.size();
            } else if constexpr (std::is_same_v<E, int32_t>) {
                size += 4 * value.size();
            } else if constexpr (std::is_same_v<E, std::string>) {
                for (const auto& s : value) size += 2 + s.size();
            } else {
                // Passing *this rather than a new Sizer keeps one running total across nested
                // records.
                for (const auto& record : value) E::visit(record, *this);
            }
        } else if constexpr (IsOptional<T>::value) {
            // An absent record counts as 0 bytes here, although save throws for it.
            if (value) std::remove_cvref_t<decltype(*value)>::visit(*value, *this);
        } else if constexpr (std::is_enum_v<T>) {
            size += 1;
        } else {
            // For the integer types sizeof equals the wire width, 1, 2, 4 or 8 bytes; bool relies
            // on its sizeof being 1.
            size += sizeof(T);
        }
    }
};

// Fewest bytes load can consume: what a count of records is checked against before anything is reserved.
struct MinSizer {
    std::size_t size = 0;

    template <class T>
    void operator()(std::string_view, const T&, FieldFlag flag = FieldFlag::NONE) {
        // load does not read trailers, so counting them would make loadCount refuse lists that do
        // fit.
        if (flag == FieldFlag::CLIENT_TRAILER) return;
        if constexpr (std::is_same_v<T, std::string>) {
            size += 2;
        } else if constexpr (IsVector<T>::value) {
            // Only the i32 count is certain, as the list may be empty. A record with an int32_t, a
            // string and a vector needs at least 4 + 2 + 4 = 10 bytes.
            size += 4;
        } else if constexpr (IsOptional<T>::value) {
            // The probe object's optional is empty, so the minimum comes from the record type and
            // not from a value.
            size += minWireSize<typename T::value_type>();
        } else if constexpr (std::is_enum_v<T>) {
            size += 1;
        } else {
            size += sizeof(T);
        }
    }
};

// Stands for a list in the text form, which gives its element type but neither its length nor its
// contents.
template <class T>
std::string listLabel() {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return "byte[]";
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return "int[]";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string[]";
    } else {
        return fmt::format("List<{}>", T::NAME);
    }
}

struct Printer {
    std::string& text;

    template <class T>
    void operator()(std::string_view label, const T& value, FieldFlag flag = FieldFlag::NONE) {
        // The test is against NONE, so a flag added later hides its field too until it is handled
        // here.
        if (flag != FieldFlag::NONE) return;
        text += ' ';
        text += label;
        text += '[';
        if constexpr (std::is_same_v<T, bool>) {
            text += value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, uint8_t>) {
            text += fmt::to_string(static_cast<unsigned>(value));
        } else if constexpr (std::is_integral_v<T>) {
            text += fmt::to_string(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            text += value;
        } else if constexpr (std::is_enum_v<T>) {
            text += game::io::protocol::enumName(value);
        } else if constexpr (IsVector<T>::value) {
            text += listLabel<typename T::value_type>();
        } else if constexpr (IsOptional<T>::value) {
            // An absent record leaves the brackets empty.
            if (value) text += value->ToString();
        }
        text += ']';
    }
};

template <class T>
void saveFields(const T& record, PacketOutputStream& out) {
    T::visit(record, Saver{out});
}

template <class T>
void loadFields(T& record, PacketInputStream& in) {
    T::visit(record, Loader{in});
}

template <class T>
std::size_t minWireSize() {
    // Computed on the first call and kept, since it depends on the type alone. A vector field adds
    // its 4 bytes without visiting the element type, so a record that holds a list of its own type
    // does not re-enter this initializer.
    static const std::size_t size = [] {
        const T empty{};
        MinSizer sizer;
        T::visit(empty, sizer);
        return sizer.size;
    }();
    return size;
}

}  // namespace fields

// Base of every protocol class: `Derived` declares NAME, its fields and visit; everything else follows from them.
template <class Derived, int32_t Id>
class ProtocolClass : public ProtocolObject {
  public:
    static constexpr int32_t CLASSID = Id;

    // The id is narrowed to one byte, so Id has to lie in 0..255: 300 would come out as 44.
    uint8_t classId() const override { return static_cast<uint8_t>(Id); }

    void save(PacketOutputStream& out) const override { fields::saveFields(self(), out); }

    // The cast holds only if Derived is the very class that inherits from this base.
    void load(PacketInputStream& in) override { fields::loadFields(static_cast<Derived&>(*this), in); }

    std::size_t wireSize() const override {
        fields::Sizer sizer;
        // The sizer is a named object because its total is read after visit returns.
        Derived::visit(self(), sizer);
        return sizer.size;
    }

    std::string ToString() const override {
        std::string text(Derived::NAME);
        text += " :";
        // Each field brings its own leading space: a class named X with an int32_t tableid of 7
        // prints as "X : tableid[7]".
        Derived::visit(self(), fields::Printer{text});
        return text;
    }

  private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace Wire
