#include "DevServerTestUtil.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace devserver_test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "devserver-case-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& content) const {
    std::filesystem::path p = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
}

Bytes i32(std::int32_t v) {
    auto u = std::uint32_t(v);
    return {std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8), std::uint8_t(u)};
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

Bytes str(const std::string& s) {
    Bytes out(2 + s.size());
    out[0] = std::uint8_t(s.size() >> 8);
    out[1] = std::uint8_t(s.size());
    std::copy(s.begin(), s.end(), out.begin() + 2);
    return out;
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes frame(std::uint8_t classId, const Bytes& payload) {
    return cat({i32(std::int32_t(payload.size() + 5)), Bytes{classId}, payload});
}

Bytes clientServiceFrame(const std::string& json) {
    return frame(101, cat({i32(11111), i32(1), str("com.velmora.services.api.ServiceContract"), Bytes{1},
                           i32(std::int32_t(json.size())), text(json), i32(0)}));
}

Bytes clientTableFrame(std::int32_t tableid, std::int32_t pid, const std::string& json) {
    return frame(100, cat({i32(tableid), i32(pid), i32(std::int32_t(json.size())), text(json), i32(0)}));
}

Bytes clientLoginFrame(const std::string& userJson, const std::string& password, std::int32_t operatorid) {
    return frame(10, cat({str(userJson), str(password), i32(operatorid), i32(0)}));
}

std::shared_ptr<rapidjson::Document> parse(const std::string& line) {
    auto doc = std::make_shared<rapidjson::Document>();
    doc->Parse(line.c_str());
    if (doc->HasParseError() || !doc->IsObject()) throw std::runtime_error("record line is not a JSON object: " + line);
    return doc;
}

namespace {
std::vector<std::shared_ptr<rapidjson::Document>> withText(const std::vector<std::string>& lines, const char* key,
                                                           const std::string& value) {
    std::vector<std::shared_ptr<rapidjson::Document>> out;
    for (const auto& line : lines) {
        auto doc = parse(line);
        if (doc->HasMember(key) && (*doc)[key].IsString() && value == (*doc)[key].GetString()) out.push_back(doc);
    }
    return out;
}
}  // namespace

std::vector<std::shared_ptr<rapidjson::Document>> withClass(const std::vector<std::string>& lines,
                                                            const std::string& c) {
    return withText(lines, "class", c);
}

std::vector<std::shared_ptr<rapidjson::Document>> withEvent(const std::vector<std::string>& lines,
                                                            const std::string& e) {
    return withText(lines, "event", e);
}

std::string compact(const rapidjson::Value& v) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v.Accept(writer);
    return buffer.GetString();
}

}  // namespace devserver_test
