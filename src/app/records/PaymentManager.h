#pragma once
// The payment switches and texts of the session: the configuration documents and the service router write them,
// the top-up screens, the notice bar and the payment navigation read them. Main thread.
#include <string>
#include <vector>

class PaymentManager {
  public:
    static inline bool sms_enable = false;
    static inline bool iap_ios_enable = false;
    static inline bool card_enable = false;  // card top-up on
    static inline bool atm_enable = false;
    static inline bool exchange_rate_enable = false;
    static inline bool payment = false;  // any way of paying is on
    // Server notices show; false until a configuration document says otherwise.
    static inline bool gamenotification = false;
    // A top-up promotion runs; its text shows on the top-up screen when longer than 5 characters.
    static inline bool discount = false;
    static inline std::string kmMessage;
    static inline std::vector<std::string> iap_items;
    static inline std::string url_exchange_rate;
    static inline std::string url_payment_atm;
    static inline std::string url_payment_card;
};
