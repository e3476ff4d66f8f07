#pragma once
// Writing the demo tables' table messages: compact JSON objects {"evt": ..., ...} with the nested documents that
// travel as text under "data".
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace devserver::wire {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;
using Codes = std::vector<int>;

inline void key(Writer& w, const char* k) {
    w.Key(k);
}
inline void text(Writer& w, const std::string& s) {
    w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
}
inline void codes(Writer& w, const Codes& cards) {
    w.StartArray();
    for (int c : cards) w.Int(c);
    w.EndArray();
}

// "1 2 3", for the record's notes.
inline std::string joined(const Codes& cards) {
    std::string out;
    for (int c : cards) out += (out.empty() ? "" : " ") + std::to_string(c);
    return out;
}

// The compact text of whatever `body` writes.
template <class F>
std::string document(F&& body) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    body(w);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// A table message: {"evt": evt, ...what `body` writes}.
template <class F>
std::string message(const char* evt, F&& body) {
    return document([&](Writer& w) {
        w.StartObject();
        key(w, "evt");
        w.String(evt);
        body(w);
        w.EndObject();
    });
}

// {"evt": evt, "data": "<the text of what `body` writes>"}.
template <class F>
std::string dataMessage(const char* evt, F&& body) {
    const std::string data = document(std::forward<F>(body));
    return message(evt, [&](Writer& w) {
        key(w, "data");
        text(w, data);
    });
}

}  // namespace devserver::wire
