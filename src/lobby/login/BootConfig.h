#pragma once
// The three boot documents of the sign-in chain and what they fill: the link list (the registration and
// update-information addresses), the distribution registration ({"id"}) and the update information (about sixty
// configuration fields, the update dialog and the server list). Plain reads and writes of the configuration
// fields; the login scene requests the documents and runs the steps between them.
//
// Reading rules of all three: keys by exact name from the top-level object; a missing key reads as the empty
// text, 0, 0.0, false or an empty array; a boolean is true for "true" in any letter case, false for "false", and
// true for any other non-empty value; an integer that is not a whole number reads 0.
#include <optional>
#include <string>

class JSONNode;

class BootConfig {
  public:
    // The update dialog's rule ("updatemode") and texts.
    struct UpdateRule {
        int mode = 0;
        std::string positiveText;  // "updateop1"
        std::string negativeText;  // "updateop2"
        std::string message;       // "updatemsg"
        std::string target;        // "updatetarget": the address the positive button opens

        enum class Dialog { None, TwoButtons, OneButton };
        enum class Action { Nothing, Continue, OpenAndQuit, Quit, CloseOnly };
        Dialog dialog() const;
        // 0 continues at once; below 0 the chain stops without a dialog.
        bool continuesAtOnce() const { return mode == 0; }
        Action positive() const;
        Action negative() const;
    };

    // A reply body as text: base64 of UTF-8 while the application encodes (line breaks and blanks in the base64
    // are skipped), the text itself otherwise. None when it is not base64.
    static std::optional<std::string> decode(const std::string& body, int encode);
    // The reply as a JSON object; none (logged) when it is not one.
    static std::optional<JSONNode> document(const std::string& text, const std::string& what);

    // The link list.
    static void applyLinks(const JSONNode& doc);
    // The update-information address: the pattern's "%dis_id%" and "%dev_id%" filled, "/" and the cleaned OS text
    // appended, then "0" (base64 wanted) or "1".
    static std::string updateInfoAddress(const std::string& pattern, int disId, const std::string& deviceId,
                                         const std::string& osText, int encode);
    // The OS text as the address carries it: "/" becomes "_", "(" and ")" go.
    static std::string cleanOsText(const std::string& osText);

    // "status": false asks for a new registration.
    static bool status(const JSONNode& doc);
    // The keys from "bank" to "ipv6_to_v4", in the document table's order. The server list and the disabled games
    // are replaced, not appended to, so a second application in one run leaves no earlier entry behind.
    static void applyUpdateInfo(const JSONNode& doc);
    static UpdateRule updateRule(const JSONNode& doc);
    // The keys the chain reads once it continues past the update rule: "defaultip", "url_payment_config_encode",
    // "listGame", "hints" (in that order); gives the hotline label's text ("Hotline: " + "hotline", or empty).
    static std::string applyConfig(const JSONNode& doc);

    static bool readBool(const JSONNode& doc, const char* key);
    static int readInt(const JSONNode& doc, const char* key);
    static std::string readText(const JSONNode& doc, const char* key);
};
