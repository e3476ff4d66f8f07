#pragma once
// Thin helpers over RapidJSON for devserver's own files: scenarios, routes, records.
#include <memory>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

namespace devserver {

using JsonPtr = std::shared_ptr<rapidjson::Document>;

// Parses standard JSON. Throws std::runtime_error with the offset and RapidJSON's reason on failure.
JsonPtr parseJson(std::string_view text);

// Parses, or returns null when the text is not JSON: for payloads whose sender may be wrong.
JsonPtr tryParseJson(std::string_view text);

// Compact standard JSON.
std::string writeJson(const rapidjson::Value& value);

// The text a pattern compares: strings as they are, numbers and booleans as written in JSON, null as "null".
std::string scalarText(const rapidjson::Value& value);

JsonPtr copyJson(const rapidjson::Value& value);

std::string readFile(const std::string& path);  // throws std::runtime_error naming the path

}  // namespace devserver
