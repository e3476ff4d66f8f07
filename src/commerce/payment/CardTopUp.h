#pragma once
// Topping up gold with a phone scratch card: the card's PIN and serial, the account name and the carrier go to the
// operator's card page, whose short reply becomes a message. The gold itself comes from the game server: after a
// success the client asks for the balance again ("uag").
//
// The three card forms (the payment screen's, the tab hub's card panel and a card kept in the cash-out history)
// send through here. Each value goes into the address percent-encoded (a PIN holding "&" or "#" arrives as one
// value), and the PIN and serial reach no log line: the request names them to the web log's redaction, and the
// reply's line names the template, not the address.
#include <functional>
#include <string>

#include "app/Edition.h"

class SuperScene;

class CardTopUp {
  public:
    struct Card {
        std::string pin, serial, type;
    };

    // What the card page's reply means: the message to show, and whether the card was taken.
    struct Reading {
        std::string message;
        bool success = false;
    };

    // The template with "%name%", "%pin%", "%serial%" and "%type%" replaced, in that order, by the values
    // percent-encoded; the rest of the template (its scheme, host and parameter names) stays as written.
    static std::string address(const std::string& pattern, const std::string& name, const Card& card);

    // The reply as the payment screen and this edition's card panel read it: its first two characters (the whole
    // text when shorter) as a whole number: 0 success, 2 wrong PIN or serial, 3 card used, 9 account suspended,
    // any other number an invalid card; not a number: the request could not be done.
    static Reading readByCode(const std::string& reply);
    // The whole reply, case ignored, as edition GKR's card panel reads it: "00" success, "2" wrong PIN or serial,
    // "-1" account suspended, anything else an invalid card.
    static Reading readByText(const std::string& reply);
    // The card panel's reading in an edition (Orvane and GNX read nothing: an empty message, logged).
    static Reading readForPanel(const std::string& reply, GameApp edition);

    using Reader = std::function<Reading(const std::string& reply)>;
    // Sends the card from `scene` behind the waiting overlay and shows the reading in an info dialog; a success
    // asks for the balance and then runs `onSuccess`. Without a template nothing is sent: false, logged.
    static bool request(SuperScene& scene, const Card& card, const Reader& reader = readByCode,
                        std::function<void()> onSuccess = {});
};
