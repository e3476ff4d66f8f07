#pragma once
// The error-reporting service's API key: a deployment secret, read from the settings ("error_report_key").
#include <string>

class Const {
  public:
    static constexpr const char* API_KEY_SETTING = "error_report_key";
    static std::string API_KEY();
};
