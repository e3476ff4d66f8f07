/*
 * Parses, writes and copies JSON through RapidJSON and reads whole files. Both public parsers go
 * through one routine and differ only in whether a parse error throws or gives null.
 */
#include "Json.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace devserver {

namespace {
// Slower number parsing, in exchange for correctly rounded doubles.
constexpr unsigned PARSE_FLAGS = rapidjson::kParseFullPrecisionFlag;

JsonPtr parse(std::string_view text, bool throwOnError) {
    auto doc = std::make_shared<rapidjson::Document>();
    // The length is passed along because a string_view need not end in a NUL.
    doc->Parse<PARSE_FLAGS>(text.data(), text.size());
    if (!doc->HasParseError()) return doc;
    if (!throwOnError) return nullptr;
    throw std::runtime_error("invalid JSON at offset " + std::to_string(doc->GetErrorOffset()) + ": " +
                             rapidjson::GetParseError_En(doc->GetParseError()));
}
}  // namespace

JsonPtr parseJson(std::string_view text) {
    return parse(text, true);
}

JsonPtr tryParseJson(std::string_view text) {
    return parse(text, false);
}

std::string writeJson(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string scalarText(const rapidjson::Value& value) {
    // Taken without the quotes writeJson() would add; the explicit length keeps any NUL inside the
    // string.
    if (value.IsString()) return std::string(value.GetString(), value.GetStringLength());
    return writeJson(value);
}

JsonPtr copyJson(const rapidjson::Value& value) {
    auto doc = std::make_shared<rapidjson::Document>();
    doc->CopyFrom(value, doc->GetAllocator());
    return doc;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::ostringstream out;
    // An empty file gives an empty string, not an error.
    out << in.rdbuf();
    return out.str();
}

}  // namespace devserver
