/*
 * Turns JSON route rules into checked RouteRule values and picks the one that answers a request.
 * loadFixtureRoutes() reads the folder's routes.json, takes its encode default and hands the list
 * to add(), which checks each entry and appends it. find() then walks the stored rules from the
 * front. The order of the add() calls therefore sets the precedence: scenario rules win only if
 * they are added before the folder's.
 */
#include "RouteRules.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace devserver {

// Each rule is stored as soon as it passes, so a list that fails at its third rule has already
// left the first two in `rules`.
void RouteRules::add(const rapidjson::Value& list, const std::string& label) {
    if (!list.IsArray()) throw std::runtime_error(label + ": routes are a list of rules");
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        const auto& v = list[i];
        std::string where = label + ": route " + std::to_string(i + 1);
        auto fail = [&](const std::string& why) { throw std::runtime_error(where + ": " + why); };
        if (!v.IsObject()) fail("a route is an object");
        static const std::set<std::string> known{"path",   "method",   "file",     "body",    "encode",
                                                 "status", "delay_ms", "template", "comment", "content_type",
                                                 "form",   "credit",   "secret"};
        for (auto& m : v.GetObject())
            if (!known.count(m.name.GetString())) fail(std::string("unknown key \"") + m.name.GetString() + "\"");
        RouteRule r;
        if (!v.HasMember("path") || !v["path"].IsString() || v["path"].GetString()[0] != '/')
            fail("path is a text that begins with /");
        r.path = v["path"].GetString();
        if (r.path.back() == '*') {
            r.prefix = true;
            r.path.pop_back();
        }
        auto text = [&](const char* key, std::string& into) {
            if (!v.HasMember(key)) return;
            if (!v[key].IsString()) fail(std::string(key) + " is a text");
            into = v[key].GetString();
        };
        // An absent key leaves the optional unset, which keeps "not stated" apart from false; for
        // "encode" that lets the default of routes.json apply.
        auto flag = [&](const char* key, std::optional<bool>& into) {
            if (!v.HasMember(key)) return;
            if (!v[key].IsBool()) fail(std::string(key) + " is true or false");
            into = v[key].GetBool();
        };
        auto number = [&](const char* key, int& into, int low, int high) {
            if (!v.HasMember(key)) return;
            if (!v[key].IsInt() || v[key].GetInt() < low || v[key].GetInt() > high)
                fail(std::string(key) + " is a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high));
            into = v[key].GetInt();
        };
        text("method", r.method);
        if (r.method != "*" && r.method != "GET" && r.method != "POST") fail("method is GET, POST or *");
        text("file", r.file);
        text("content_type", r.contentType);
        // A body given as a text is kept as it stands; any other JSON value is written out as JSON
        // text.
        if (v.HasMember("body"))
            r.body = v["body"].IsString() ? std::string(v["body"].GetString()) : writeJson(v["body"]);
        // An empty text still counts as a body, because the optional is set, while an empty "file"
        // counts as no file.
        if (r.body && !r.file.empty()) fail("a route has a body or a file, not both");
        if (v.HasMember("form")) {
            if (!v["form"].IsObject()) fail("form is an object of texts");
            for (auto& m : v["form"].GetObject()) {
                if (!m.value.IsString()) fail("form is an object of texts");
                r.form.emplace_back(m.name.GetString(), m.value.GetString());
            }
        }
        if (v.HasMember("credit")) {
            const auto& c = v["credit"];
            // The count of 2 refuses any further key inside credit, as the set of known keys
            // covers the top level of a rule only.
            if (!c.IsObject() || !c.HasMember("account") || !c["account"].IsString() || !c.HasMember("gold") ||
                !c["gold"].IsInt64() || c.MemberCount() != 2)
                fail("credit is {\"account\": a field naming the account, \"gold\": the amount}");
            r.credit = RouteRule::Credit{c["account"].GetString(), c["gold"].GetInt64()};
        }
        if (v.HasMember("secret")) {
            if (!v["secret"].IsArray()) fail("secret is a list of field names");
            for (auto& f : v["secret"].GetArray()) {
                if (!f.IsString()) fail("secret is a list of field names");
                r.secretFields.emplace_back(f.GetString());
            }
        }
        flag("encode", r.encode);
        flag("template", r.templated);
        number("status", r.status, 100, 599);
        number("delay_ms", r.delayMs, 0, 600000);
        rules.push_back(std::move(r));
    }
}

void RouteRules::loadFixtureRoutes(const std::string& fixtureDir) {
    auto path = std::filesystem::path(fixtureDir) / "routes.json";
    if (!std::filesystem::exists(path)) return;
    JsonPtr doc;
    try {
        doc = parseJson(readFile(path.string()));
    } catch (const std::exception& e) {
        // Only reading and parsing get the path put in front here; add() runs outside the try
        // because its errors already begin with the label.
        throw std::runtime_error(path.string() + ": " + e.what());
    }
    if (doc->IsObject()) {
        if (doc->HasMember("encode")) {
            if (!(*doc)["encode"].IsBool()) throw std::runtime_error(path.string() + ": encode is true or false");
            encodeDefault = (*doc)["encode"].GetBool();
        }
        if (doc->HasMember("routes")) add((*doc)["routes"], path.string());
    } else {
        add(*doc, path.string());
    }
}

// The pointer points into `rules`, so a later add() may leave it dangling. A rule without form
// fields passes the form test for any request; with several, each must be present with exactly its
// value.
const RouteRule* RouteRules::find(const std::string& method, const std::string& path,
                                  const std::vector<std::pair<std::string, std::string>>& fields) const {
    auto carries = [&fields](const std::pair<std::string, std::string>& wanted) {
        for (const auto& field : fields)
            if (field == wanted) return true;
        return false;
    };
    for (const auto& r : rules) {
        if (r.method != "*" && r.method != method) continue;
        if (!std::all_of(r.form.begin(), r.form.end(), carries)) continue;
        // A request path shorter than the prefix compares unequal: "/dis/update/7" matches the
        // stored "/dis/update/", but "/dis/update" does not.
        if (r.prefix ? path.compare(0, r.path.size(), r.path) == 0 : path == r.path) return &r;
    }
    return nullptr;
}

}  // namespace devserver
