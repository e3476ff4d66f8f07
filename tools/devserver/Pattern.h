#pragma once
// Key patterns of expect steps, matched against decoded packet fields and channel JSON.
//
//   "*"          the key is present, any value
//   "~regex"     ECMAScript regex searched in the value's text
//   null         the key is absent
//   {...}        an object holding at least these keys, each matching its pattern
//   [...]        an array of exactly these items, each matching its pattern
//   other        the value's text equals the pattern's text, so 8005 matches "8005" and 8005
#include <string>

#include <rapidjson/document.h>

namespace devserver {

// Returns an empty text on a match, else where and why it failed ("gameid: want 8005, got 8004").
std::string matchPattern(const rapidjson::Value& pattern, const rapidjson::Value* actual, const std::string& path = "");

// Checks that every "~regex" in the pattern compiles; returns the first error or an empty text.
std::string checkPattern(const rapidjson::Value& pattern, const std::string& path = "");

}  // namespace devserver
