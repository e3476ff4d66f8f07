#pragma once
// Values that the service router and the scene base write for screens above the shell to read when they start
// or refresh (the shell cannot reach those screens' own classes). Main thread.
#include <optional>
#include <string>

#include "json/JSONNode.h"

class ScreenState {
  public:
    // The daily-bonus document; none: not loaded (the login data drops it).
    static inline std::optional<JSONNode> dailyBonusData;
    // The value of the VIP progress view ("MVip" of the login data).
    static inline int expValue = 0;
    // The new password of the password-change form, taken by the record once the server accepts it.
    static inline std::string newPass;
    // The card operator and value the user picked for a cash-out.
    static inline std::string cashoutType;
    static inline std::string cashoutValue;
    // The payment configuration document that the top-up screen reads when it starts.
    static inline std::string paymentRawData;
};
