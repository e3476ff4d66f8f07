#pragma once
// Error reporting. The package keeps a persistent object of its own, which the client removes when it returns to
// the login scene. The stand-in keeps the reports in memory.
#include <string>
#include <vector>

namespace engine {

class ErrorReporting {
  public:
    virtual ~ErrorReporting() = default;
    virtual void report(const std::string& text) = 0;
    // The name of the package's persistent object in the node tree.
    virtual std::string persistentObjectName() const = 0;
};

class RecordingErrorReporting : public ErrorReporting {
  public:
    static constexpr const char* OBJECT_NAME = "ErrorReporter";
    void report(const std::string& text) override { reports.push_back(text); }
    std::string persistentObjectName() const override { return OBJECT_NAME; }
    std::vector<std::string> reports;
};

}  // namespace engine
