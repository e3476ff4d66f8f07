#pragma once
// The phone's SMS composer, opened with an "sms:" address ("sms:<number>?body=<text>"). A desktop has none: the
// stand-in records the addresses it was given and says it opened nothing, unless it is told to stand for a phone.
#include <string>
#include <vector>

namespace engine {

class SmsComposer {
  public:
    virtual ~SmsComposer() = default;
    // False when no composer could be opened.
    virtual bool compose(const std::string& smsAddress) = 0;
};

class RecordingSmsComposer : public SmsComposer {
  public:
    bool compose(const std::string& smsAddress) override {
        composed.push_back(smsAddress);
        return available;
    }
    bool available = false;
    std::vector<std::string> composed;
};

}  // namespace engine
