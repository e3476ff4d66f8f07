#pragma once
// Parameter lists of web-service requests: JSON arrays of {"param":…,"value":…} rows.
#include <string>

class JSONNode;

class HTTPPOSTParam {
  public:
    static JSONNode createParam(const std::string& param, const std::string& value);
    static JSONNode createParam(const std::string& param, const char* value);
    static JSONNode createParam(const std::string& param, int value);
    static JSONNode createParam(const std::string& param, bool value);

    // The six rows that identify the build: bundle, version, operator, publisher, os, encode.
    static JSONNode defaultParameters();
};
