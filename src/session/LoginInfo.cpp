#include "session/LoginInfo.h"

#include <charconv>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

std::string readText(const rapidjson::Value& object, const char* key) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return {};
    const auto& v = member->value;
    if (v.IsString()) return std::string(v.GetString(), v.GetStringLength());
    if (v.IsInt64()) return std::to_string(v.GetInt64());
    if (v.IsNumber()) return std::to_string(v.GetDouble());
    return {};
}

int readInt(const rapidjson::Value& object, const char* key) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return 0;
    const auto& v = member->value;
    if (v.IsInt()) return v.GetInt();
    if (v.IsString()) {
        int out = 0;
        const char* begin = v.GetString();
        auto [end, ec] = std::from_chars(begin, begin + v.GetStringLength(), out);
        return (ec == std::errc() && end == begin + v.GetStringLength()) ? out : 0;
    }
    return 0;
}

}  // namespace

std::string LoginInfo::toString() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("name");
    w.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
    w.Key("password");
    w.String(password.c_str(), static_cast<rapidjson::SizeType>(password.size()));
    w.Key("operatorID");
    w.Int(operatorID);
    w.Key("gameID");
    w.Int(gameID);
    w.Key("host");
    w.String(host.c_str(), static_cast<rapidjson::SizeType>(host.size()));
    w.EndObject();
    return buffer.GetString();
}

std::optional<LoginInfo> LoginInfo::fromJson(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) return std::nullopt;
    LoginInfo info;
    info.name = readText(doc, "name");
    info.password = readText(doc, "password");
    info.host = readText(doc, "host");
    info.operatorID = readInt(doc, "operatorID");
    info.gameID = readInt(doc, "gameID");
    return info;
}
