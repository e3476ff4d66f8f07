#pragma once
// Reading what a demo table sends, for the tests of each game's table: the messages as parsed documents, and the
// user's messages said to the table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "tools/devserver/DemoTable.h"

namespace devserver_test {

struct Message {
    std::shared_ptr<rapidjson::Document> doc;
    std::string evt() const { return (*doc)["evt"].GetString(); }
    std::string str(const char* key) const {
        auto it = doc->FindMember(key);
        return it != doc->MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
    }
    int num(const char* key) const { return (*doc)[key].GetInt(); }
    devserver::DemoTable::Codes codes(const char* key) const {
        devserver::DemoTable::Codes out;
        for (const auto& v : (*doc)[key].GetArray()) out.push_back(v.GetInt());
        return out;
    }
    // The document that travels as text under "data".
    std::shared_ptr<rapidjson::Document> data() const {
        auto d = std::make_shared<rapidjson::Document>();
        d->Parse(str("data").c_str());
        return d;
    }
};

inline std::vector<Message> take(devserver::DemoTable& table) {
    std::vector<Message> out;
    for (const auto& text : table.takeMessages()) {
        auto d = std::make_shared<rapidjson::Document>();
        d->Parse(text.c_str());
        EXPECT_FALSE(d->HasParseError()) << text;
        out.push_back({d});
    }
    return out;
}

inline std::vector<std::string> evts(const std::vector<Message>& messages) {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.evt());
    return out;
}

inline rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document d;
    d.Parse(text.c_str());
    return d;
}

// The codes of a list given as JSON text ("[5, 18]").
inline devserver::DemoTable::Codes parsedCodes(const std::string& text) {
    auto d = parsed(text);
    devserver::DemoTable::Codes out;
    if (d.IsArray())
        for (const auto& v : d.GetArray()) out.push_back(v.IsInt() ? v.GetInt() : 0);
    return out;
}

inline void say(devserver::DemoTable& table, const std::string& text, devserver::DemoTable::Time now) {
    auto d = parsed(text);
    table.onMessage(d, now);
}

// The user's play of these cards ("dc").
inline std::string playText(const devserver::DemoTable::Codes& cards) {
    std::string arr;
    for (int c : cards) arr += (arr.empty() ? "" : ",") + std::to_string(c);
    return R"({"evt":"dc","Arr":[)" + arr + "]}";
}

}  // namespace devserver_test
