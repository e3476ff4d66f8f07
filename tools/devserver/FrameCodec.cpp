/*
 * Converts between whole wire frames and JSON objects of named fields, using one visitor per
 * direction over a record's own field list. The registry pairs each class it is given with a
 * builder and a describer, so decoding goes from unpacked object to class id to describer, and
 * encoding from class name to builder to packer. Nested records make the visitors call back into
 * toJson and fromJson. The registry and the serializer are built on first use and shared by all
 * codecs, which hold no state themselves. Decoding reports a failed unpack in its result, while
 * encoding throws.
 */
#include "FrameCodec.h"

#include <functional>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <type_traits>

#include "Scenario.h"
#include "protocol/ProtocolObjectFactory.h"
#include "protocol/WireSerializer.h"

namespace devserver {

namespace {

namespace proto = game::io::protocol;
using Value = rapidjson::Value;
using Alloc = rapidjson::Document::AllocatorType;

using Wire::fields::IsOptional;
using Wire::fields::IsVector;

// Valid UTF-8 without control characters other than blanks: such bytes read best as a text in the record.
bool readableText(const std::vector<std::uint8_t>& bytes) {
    // An empty vector counts as readable, so an empty bytes field is recorded as an empty text and
    // not as a hex object.
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::uint8_t c = bytes[i];
        std::size_t extra;
        // The lead byte tells how many bytes follow: 0xE2 shifted right by 4 is 14, so two more
        // belong to the character. A continuation byte in lead position matches no case and makes
        // the whole field unreadable.
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
            extra = 0;
        } else if ((c >> 5) == 6) {
            extra = 1;
        } else if ((c >> 4) == 14) {
            extra = 2;
        } else if ((c >> 3) == 30) {
            extra = 3;
        } else {
            return false;
        }
        // The index of the character's last byte must lie inside the vector, or the loop below
        // would read past its end. With 5 bytes, a three-byte character at 2 fits (2 + 2 = 4), but
        // one at 3 is cut off.
        if (i + extra >= bytes.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((bytes[i + k] >> 6) != 2) return false;
        i += extra + 1;
    }
    return true;
}

// Copies the characters into the document's allocator, so callers may pass temporaries. The
// explicit length keeps zero bytes inside the text.
Value text(const std::string& s, Alloc& a) {
    return Value(s.c_str(), rapidjson::SizeType(s.size()), a);
}

// Declared ahead because ToJson calls it for nested records, while its body needs ToJson.
template <class R>
void toJson(const R& record, Value& out, Alloc& a);

// Called once for each field that a record's visit passes, which gives the JSON members the order
// of the visit.
struct ToJson {
    Value& out;
    Alloc& a;

    template <class T>
    void operator()(std::string_view label, const T& v, Wire::FieldFlag flag = Wire::FieldFlag::NONE) {
        // Both visitors skip these fields. They never show up in a description, and since FromJson
        // returns before marking the label as seen, fromJson refuses a member of that name as
        // unknown.
        if (flag == Wire::FieldFlag::CLIENT_TRAILER) return;
        Value key(label.data(), rapidjson::SizeType(label.size()), a);
        // Starts as null, and stays null for an optional without a value. A type with no branch
        // below would also compile and be recorded as null, so a new field type needs a branch
        // here and in FromJson.
        Value item;
        if constexpr (std::is_same_v<T, bool>) {
            item.SetBool(v);
        } else if constexpr (std::is_same_v<T, std::uint8_t>) {
            item.SetUint(v);
        } else if constexpr (std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::int32_t>) {
            item.SetInt(v);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            item.SetInt64(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            item = text(v, a);
        } else if constexpr (std::is_enum_v<T>) {
            item = text(std::string(proto::enumName(v)), a);
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            // Bytes are recorded as text where possible and otherwise as an object with the single
            // member "hex". FromJson accepts both forms, and decode tells them apart by whether
            // the value is an object.
            if constexpr (std::is_same_v<E, std::uint8_t>) {
                if (readableText(v)) {
                    item = text(std::string(v.begin(), v.end()), a);
                } else {
                    item.SetObject();
                    item.AddMember("hex", text(toHex(v), a), a);
                }
            } else {
                item.SetArray();
                for (const auto& e : v) {
                    Value element;
                    if constexpr (std::is_same_v<E, std::int32_t>) {
                        element.SetInt(e);
                    } else if constexpr (std::is_same_v<E, std::string>) {
                        element = text(e, a);
                    } else {
                        toJson(e, element, a);
                    }
                    item.PushBack(element, a);
                }
            }
        } else if constexpr (IsOptional<T>::value) {
            if (v) toJson(*v, item, a);
        }
        // AddMember moves from both values, so neither can be used afterwards.
        out.AddMember(key, item, a);
    }
};

template <class R>
void toJson(const R& record, Value& out, Alloc& a) {
    out.SetObject();
    R::visit(record, ToJson{out, a});
    if constexpr (std::is_same_v<R, proto::Param>) {
        // What the value means by its type, beside its bytes.
        try {
            // Type 1 holds a big-endian 32-bit number: 00 00 01 2C becomes 300. Type 0 holds a
            // two-byte length and then the text: 00 02 68 69 becomes "hi". The text is added only
            // when the length matches the remaining bytes exactly.
            if (record.type == 1 && record.value.size() == 4) {
                out.AddMember("int", std::int32_t(readBigEndian32(record.value.data())), a);
            } else if (record.type == 0 && record.value.size() >= 2) {
                std::size_t n = (std::size_t(record.value[0]) << 8) | record.value[1];
                if (n + 2 == record.value.size())
                    out.AddMember("string", text(std::string(record.value.begin() + 2, record.value.end()), a), a);
            }
        } catch (const std::exception&) {
        }
    }
}

template <class R>
void fromJson(R& record, const Value& in, const std::string& where);

// Fills one record from the object `in`. `where` is the path used in error messages and grows with
// nesting. `seen` is a reference because fromJson needs the collected labels after the visit is
// over.
struct FromJson {
    const Value& in;
    std::string where;
    std::set<std::string>& seen;

    [[noreturn]] void fail(std::string_view label, const std::string& why) const {
        throw std::runtime_error(where + "." + std::string(label) + ": " + why);
    }

    template <class I>
    I integer(std::string_view label, const Value& v) const {
        // A number written with a fraction, even 3.0, is not an integer to the parser and is
        // refused.
        if (!v.IsInt64()) fail(label, "want a whole number, got " + writeJson(v));
        std::int64_t n = v.GetInt64();
        // The comparison is made in 64 bits before narrowing, so 256 for an 8-bit field fails
        // instead of wrapping to 0.
        if (n < std::int64_t(std::numeric_limits<I>::min()) || n > std::int64_t(std::numeric_limits<I>::max()))
            fail(label, "out of range: " + std::to_string(n));
        return I(n);
    }

    template <class T>
    void operator()(std::string_view label, T& value, Wire::FieldFlag flag = Wire::FieldFlag::NONE) {
        if (flag == Wire::FieldFlag::CLIENT_TRAILER) return;
        std::string key(label);
        seen.insert(key);
        auto it = in.FindMember(key.c_str());
        // A missing member leaves the field as it was, which is how class defaults survive a
        // partial object.
        if (it == in.MemberEnd()) return;
        const Value& v = it->value;
        // This test has to precede the integral one, because bool is an integral type too and
        // would otherwise be read as a number.
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.IsBool()) fail(label, "want true or false");
            value = v.GetBool();
        } else if constexpr (std::is_integral_v<T>) {
            value = integer<T>(label, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!v.IsString()) fail(label, "want a text");
            value = v.GetString();
        } else if constexpr (std::is_enum_v<T>) {
            // A name's position in VALUES is taken as its numeric value, so the list must follow
            // the enumeration from 0 without gaps.
            const auto& names = proto::EnumInfo<T>::VALUES;
            if (v.IsString()) {
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (names[i] == v.GetString()) {
                        value = T(i);
                        return;
                    }
                // fail does not return, so a text never reaches the numeric conversion below.
                fail(label, std::string("no value ") + v.GetString() + " in " + std::string(proto::EnumInfo<T>::NAME));
            }
            // A number outside the enumeration is written as it is: a scenario may send a bad status on purpose.
            value = T(integer<std::uint8_t>(label, v));
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            if constexpr (std::is_same_v<E, std::uint8_t>) {
                // The order of these cases matters. A text gives its own bytes, and an object
                // whose sole member is a "hex" text gives the parsed bytes. Anything else is JSON
                // content, so {"hex": "00", "a": 1} is sent as a JSON message.
                if (v.IsString()) {
                    value.assign(v.GetString(), v.GetString() + v.GetStringLength());
                } else if (v.IsObject() && v.MemberCount() == 1 && v.HasMember("hex") && v["hex"].IsString()) {
                    // parseHex does not know the field, so its failure is thrown again with the
                    // path in front.
                    try {
                        value = parseHex(v["hex"].GetString());
                    } catch (const std::exception& e) {
                        fail(label, e.what());
                    }
                } else {
                    std::string t = channelText(v);
                    value.assign(t.begin(), t.end());
                }
            } else {
                if (!v.IsArray()) fail(label, "want a list");
                // A given list replaces the default elements instead of adding to them.
                value.clear();
                for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
                    if constexpr (std::is_same_v<E, std::int32_t>) {
                        value.push_back(integer<std::int32_t>(label, v[i]));
                    } else if constexpr (std::is_same_v<E, std::string>) {
                        if (!v[i].IsString()) fail(label, "want a list of texts");
                        value.emplace_back(v[i].GetString());
                    } else {
                        // The new element is filled in place, and the path gains its index, as in
                        // "items[2]", so an error points at the faulty element.
                        fromJson(value.emplace_back(), v[i], where + "." + key + "[" + std::to_string(i) + "]");
                    }
                }
            }
        } else if constexpr (IsOptional<T>::value) {
            // The record is created as soon as the member is present, and fromJson then insists on
            // an object, so null is refused. Leave the member out to keep the field unset.
            fromJson(value.emplace(), v, where + "." + key);
        }
    }
};

template <class R>
void fromJson(R& record, const Value& in, const std::string& where) {
    if (!in.IsObject()) throw std::runtime_error(where + ": want an object of fields, got " + writeJson(in));
    std::set<std::string> seen;
    R::visit(record, FromJson{in, where, seen});
    if constexpr (std::is_same_v<R, proto::Param>) {
        // {"key": k, "int": n} and {"key": k, "string": s}: the value's bytes and its type from a plain value.
        seen.insert("int");
        // These two names are no fields of the record, so they must be marked here or the check at
        // the end would refuse them.
        seen.insert("string");
        // Runs after the visit, so a plain value overrides any "type" and "value" given beside it,
        // as in a described Param that is encoded again. When both plain forms are present, "int"
        // wins.
        if (in.HasMember("int")) {
            if (!in["int"].IsInt()) throw std::runtime_error(where + ".int: want a 32-bit whole number");
            record.type = 1;
            record.value.assign(4, 0);
            // The cast keeps the bit pattern of negative numbers: -1 is written as FF FF FF FF.
            writeBigEndian32(record.value.data(), std::uint32_t(in["int"].GetInt()));
        } else if (in.HasMember("string")) {
            if (!in["string"].IsString()) throw std::runtime_error(where + ".string: want a text");
            std::string s = in["string"].GetString();
            // The length prefix has only 16 bits, so a longer text could not be described by it. A
            // text of 300 bytes gets the prefix 01 2C.
            if (s.size() > 65535) throw std::runtime_error(where + ".string: longer than 65535 bytes");
            record.type = 0;
            record.value = {std::uint8_t(s.size() >> 8), std::uint8_t(s.size())};
            record.value.insert(record.value.end(), s.begin(), s.end());
        }
    }
    // Only after the visit is the set of known labels complete. A misspelt field fails here
    // instead of silently leaving its default in place.
    for (auto& m : in.GetObject())
        if (!seen.count(m.name.GetString()))
            throw std::runtime_error(where + ": no field \"" + std::string(m.name.GetString()) + "\"");
}

// Hides the concrete packet type behind two functions, so classes can be picked at run time by
// name or id.
struct ClassInfo {
    int id;
    std::string name;
    std::function<std::unique_ptr<Wire::ProtocolObject>(const Value&)> build;
    std::function<void(const Wire::ProtocolObject&, Value&, Alloc&)> describe;
};

struct Registry {
    std::map<std::string, ClassInfo> byName;
    std::map<int, const ClassInfo*> byId;

    Registry() {
        proto::forEachProtocolClass(*this);
        // The pointers lead into byName's own nodes, which a std::map does not move. A copied
        // Registry would still point into the one it was copied from, so it is handed out by
        // reference only.
        for (auto& [name, info] : byName) byId[info.id] = &info;
    }

    template <class T>
    void operator()() {
        ClassInfo info;
        info.id = T::CLASSID;
        info.name = std::string(T::NAME);
        // The lambda keeps its own copy of the name, since `info` is moved away below. The name
        // becomes the root of every error path.
        info.build = [name = info.name](const Value& fields) {
            auto object = std::make_unique<T>();
            fromJson(*object, fields, name);
            return std::unique_ptr<Wire::ProtocolObject>(std::move(object));
        };
        info.describe = [](const Wire::ProtocolObject& object, Value& out, Alloc& a) {
            // The cast is unchecked: the caller must pass an object of class T. decode ensures
            // this by choosing the entry with the object's own class id.
            toJson(static_cast<const T&>(object), out, a);
        };
        byName.emplace(info.name, std::move(info));
    }
};

const Registry& registry() {
    static const Registry r;
    return r;
}

const Wire::WireSerializer& serializer() {
    static const Wire::WireSerializer s;
    return s;
}

// Where the channel message or sign-in document sits in the decoded fields.
const char* jsonFieldOf(int classId) {
    switch (classId) {
        case GAME_TRANSPORT_ID:
            return "gamedata";
        case SERVICE_TRANSPORT_ID:
            return "servicedata";
        case LOGIN_REQUEST_ID:
            return "user";
        default:
            return nullptr;
    }
}

}  // namespace

int FrameCodec::classIdOf(const std::string& className) {
    auto& r = registry();
    auto it = r.byName.find(className);
    return it == r.byName.end() ? -1 : it->second.id;
}

DecodedFrame FrameCodec::decode(const Bytes& frame) const {
    DecodedFrame out;
    // The class id is the fifth byte. Reading it before unpacking lets a frame that fails later
    // still be reported with its id and name; a shorter frame keeps -1.
    if (frame.size() >= 5) {
        out.classId = frame[4];
        auto& r = registry();
        auto it = r.byId.find(out.classId);
        if (it != r.byId.end()) out.className = it->second->name;
    }
    std::unique_ptr<Wire::ProtocolObject> object;
    try {
        object = serializer().unpack(frame);
    } catch (const std::exception& e) {
        out.error = e.what();
        return out;
    }
    auto it = registry().byId.find(object->classId());
    if (it == registry().byId.end()) {
        out.error = "no description for class id " + std::to_string(object->classId());
        return out;
    }
    // The fields are built with this document's allocator, so they live as long as the shared
    // document does.
    out.fields = std::make_shared<rapidjson::Document>();
    it->second->describe(*object, *out.fields, out.fields->GetAllocator());

    if (const char* key = jsonFieldOf(out.classId)) {
        const Value& raw = (*out.fields)[key];
        std::string message = raw.IsString() ? raw.GetString() : std::string();
        // This case comes first because `message` is empty for a hex object and would otherwise
        // hide the bytes. Text that parses goes to `json`, and other text is kept unchanged in
        // `text`.
        if (raw.IsObject()) {  // bytes that are not text
            out.text = std::string("hex: ") + raw["hex"].GetString();
        } else if (JsonPtr parsed = tryParseJson(message)) {
            out.json = parsed;
        } else {
            out.text = message;
        }
    }
    return out;
}

Bytes FrameCodec::encode(const std::string& className, const rapidjson::Value& fields) const {
    auto& r = registry();
    auto it = r.byName.find(className);
    if (it == r.byName.end()) throw std::runtime_error("unknown packet class \"" + className + "\"");
    // Field errors are thrown while building, before anything is packed, so the caller gets either
    // a whole frame or an exception.
    auto object = it->second.build(fields);
    return serializer().packFromServer(*object);
}

Bytes FrameCodec::serviceFrame(const std::string& message) const {
    proto::ServiceTransportPacket packet;
    packet.pid = 0;
    packet.seq = 1;
    packet.service = "com.velmora.services.api.ServiceContract";
    packet.idtype = 1;
    // The message goes in byte for byte and is not checked to be JSON, so malformed messages can
    // be sent too.
    packet.servicedata.assign(message.begin(), message.end());
    return serializer().packFromServer(packet);
}

// Fills the same field that decode reads the channel message from. As in serviceFrame, fields not
// set here keep the packet's defaults.
Bytes FrameCodec::tableFrame(std::int32_t tableid, std::int32_t pid, const std::string& message) const {
    proto::GameTransportPacket packet;
    packet.tableid = tableid;
    packet.pid = pid;
    packet.gamedata.assign(message.begin(), message.end());
    return serializer().packFromServer(packet);
}

}  // namespace devserver
