#pragma once
// How the web host answers: rules by path, from the scenario and from "routes.json" in the fixture folder.
//
//   {"path": "/config_links",       exact path, or a prefix ending in "*" ("/dis/update/*")
//    "method": "GET",               GET, POST or "*" (the default)
//    "form": {"gamelogid": "a1"},   only a request whose form fields (or query) hold these values
//    "file": "boot/links.json",     the fixture file to serve (default: the request path under the folder)
//    "body": {...} or "text",       an answer written here instead of a file
//    "encode": true,                the answer as base64 text, as the operator's services send it
//    "status": 500,                 fail the route with this status (the body is served all the same)
//    "delay_ms": 200,               answer after this pause
//    "template": true,              put in ${web_host}, ${game_host}, ${game_port}, ${http_port}
//    "credit": {"account": "u",     pay this much into the wallet (Wallets.h) of the account the request's field
//               "gold": 100000},    names, as the operator's card page credits the game server's account
//    "secret": ["ma", "so"],        fields a record that hides secrets writes as "(hidden)" (a card's PIN, serial)
//    "content_type": "..."}
// routes.json is a list of rules, or {"encode": false, "routes": [...]} where "encode" is the default for all.
// Scenario rules come first; the first rule that matches decides.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Json.h"

namespace devserver {

struct RouteRule {
    std::string path;
    bool prefix = false;
    std::string method = "*";
    std::vector<std::pair<std::string, std::string>> form;  // fields the request must carry with these values
    std::string file;
    std::optional<std::string> body;
    std::optional<bool> encode;
    int status = 200;
    int delayMs = 0;
    std::optional<bool> templated;
    std::string contentType;
    struct Credit {
        std::string accountField;
        std::int64_t gold = 0;
    };
    std::optional<Credit> credit;
    std::vector<std::string> secretFields;
};

class RouteRules {
  public:
    // Throws std::runtime_error starting with `label` and the rule number at fault.
    void add(const rapidjson::Value& rules, const std::string& label);
    void loadFixtureRoutes(const std::string& fixtureDir);  // "routes.json" when the folder has one

    // The first rule for the method and path whose form fields the request's `fields` carry.
    const RouteRule* find(const std::string& method, const std::string& path,
                          const std::vector<std::pair<std::string, std::string>>& fields = {}) const;
    bool encodeByDefault() const { return encodeDefault; }

  private:
    std::vector<RouteRule> rules;
    bool encodeDefault = false;
};

}  // namespace devserver
