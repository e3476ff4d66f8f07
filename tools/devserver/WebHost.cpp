/*
 * Answers HTTP requests on the loopback address from route rules and a folder of fixtures. For
 * each request the handler gathers the form fields, finds a rule, takes the body from the rule or
 * a file, then credits a wallet, waits, fills in variables and encodes as the rule asks, and last
 * writes one JSON record. start binds the port, completes the variables and only then runs the
 * server on its own thread; requests read those variables without a lock, so they must not change
 * while it runs. stop ends the loop and joins the thread.
 */
#include "WebHost.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include <httplib.h>

#include "Bytes.h"

namespace devserver {

namespace fs = std::filesystem;

namespace {

// The extension is compared as written, and one not listed is served as plain bytes.
std::string contentTypeOf(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    if (ext == ".json") return "application/json";
    if (ext == ".html" || ext == ".htm") return "text/html; charset=utf-8";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    return "application/octet-stream";
}

bool textLike(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    return ext == ".json" || ext == ".html" || ext == ".htm" || ext == ".txt";
}

std::string substitute(std::string body, const std::map<std::string, std::string>& variables) {
    for (const auto& [name, value] : variables) {
        std::string token = "${" + name + "}";
        // The search goes on after the inserted value, so a value that holds its own token is not
        // expanded again and cannot loop for ever. Variables are applied in name order, so a value
        // may still bring in the token of a later name.
        for (std::size_t at = body.find(token); at != std::string::npos; at = body.find(token, at + value.size()))
            body.replace(at, token.size(), value);
    }
    return body;
}

void addPairs(rapidjson::Value& obj, const std::vector<std::pair<std::string, std::string>>& pairs,
              rapidjson::Document::AllocatorType& a) {
    // Names and values are copied into the document's allocator, since the pairs are often
    // temporaries that are gone before the record is written.
    for (const auto& [k, v] : pairs)
        obj.AddMember(rapidjson::Value(k.c_str(), rapidjson::SizeType(k.size()), a),
                      rapidjson::Value(v.c_str(), rapidjson::SizeType(v.size()), a), a);
}

}  // namespace

// "%41" becomes 4 * 16 + 1 = 65, "A". A "%" without two hex digits after it is kept as it stands.
std::string formDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigitValue(text[i + 1]) >= 0 &&
                   hexDigitValue(text[i + 2]) >= 0) {
            out += char(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits before decoding, so an encoded "&" or "=" stays inside its value. Only the first "="
// divides a part: "a=b=c" gives "a" and "b=c", "a" alone gets an empty value, and the empty part
// in "a=1&&b=2" is skipped.
std::vector<std::pair<std::string, std::string>> parseForm(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find('&', from);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(from, end - from);
        if (!part.empty()) {
            std::size_t eq = part.find('=');
            if (eq == std::string::npos) {
                out.emplace_back(formDecode(part), "");
            } else {
                out.emplace_back(formDecode(part.substr(0, eq)), formDecode(part.substr(eq + 1)));
            }
        }
        from = end + 1;
    }
    return out;
}

// The root must exist, or the result is empty; the file itself need not, as weakly_canonical
// accepts a missing tail.
std::string resolveUnder(const std::string& root, const std::string& relative) {
    std::error_code ec;
    fs::path base = fs::canonical(root, ec);
    if (ec) return "";
    // relative_path drops the leading slash of a request path; joined with it, the path would
    // replace the base instead of extending it.
    fs::path candidate = fs::weakly_canonical(base / fs::path(relative).relative_path(), ec);
    if (ec) return "";
    // Compares whole path components, so a folder "fix2" does not count as lying under "fix", as
    // it would by a text prefix.
    auto [rootEnd, _] = std::mismatch(base.begin(), base.end(), candidate.begin(), candidate.end());
    if (rootEnd != base.end()) return "";
    return candidate.string();
}

// The rules, recorder and wallets are held by reference and must outlive the host.
WebHost::WebHost(std::string fixtureDir, const RouteRules& rules, Recorder& record, Wallets& wallets)
    : fixtureDir(std::move(fixtureDir)),
      rules(rules),
      record(record),
      wallets(wallets),
      server(std::make_unique<httplib::Server>()) {}

// The thread must be joined before the members go: its handlers use them, and destroying a
// joinable std::thread ends the program.
WebHost::~WebHost() {
    stop();
}

unsigned short WebHost::start(unsigned short port) {
    // Handlers by method rather than one before routing: only these see the request body (the form fields).
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        // The query's fields and, for a form post, the body's: what a rule's "form" is matched against.
        std::vector<std::pair<std::string, std::string>> fields;
        if (std::size_t at = req.target.find('?'); at != std::string::npos)
            fields = parseForm(req.target.substr(at + 1));
        // Matches the start only, since a charset may follow the type. Other posts give their
        // multipart parts as fields.
        if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
            auto posted = parseForm(req.body);
            fields.insert(fields.end(), posted.begin(), posted.end());
        } else {
            for (const auto& [name, part] : req.files) fields.emplace_back(name, part.content);
        }
        const RouteRule* rule = rules.find(req.method, req.path, fields);

        std::string body;
        std::string servedFile;
        int status = 200;
        // A body in the rule wins over a file. Without a rule, the request path itself is looked
        // up in the fixture folder.
        if (rule && rule->body) {
            body = *rule->body;
        } else {
            std::string relative = rule && !rule->file.empty() ? rule->file : req.path;
            std::string file = fixtureDir.empty() ? "" : resolveUnder(fixtureDir, relative);
            std::error_code ec;
            if (!file.empty() && fs::is_regular_file(file, ec)) {
                body = readFile(file);
                servedFile = file;
            } else {
                status = 404;
                body = "not found";
            }
        }
        // The rule's status replaces only a success, so a missing file stays 404 whatever the rule
        // says.
        if (rule && status == 200) status = rule->status;
        std::optional<std::int64_t> credited;
        // Pays only when the final status is 200, and once: the first non-empty account field ends
        // the search.
        if (rule && rule->credit && status == 200)
            for (const auto& [name, value] : fields)
                if (name == rule->credit->accountField && !value.empty()) {
                    credited = wallets.add(value, rule->credit->gold);
                    break;
                }
        // The wait comes after the credit, so the balance has already changed while the client is
        // still waiting.
        if (rule && rule->delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(rule->delayMs));

        // The rule's own choice comes first; otherwise inline bodies and text files are filled in,
        // and other files such as images are left untouched.
        bool templated = rule && rule->templated
                             ? *rule->templated
                             : (rule && rule->body) || (!servedFile.empty() && textLike(servedFile));
        // Must come before the encoding, as base64 would hide the ${name} tokens. A 404, the
        // rule's own included, is neither filled in nor encoded.
        if (status != 404 && templated) body = substitute(body, variables);
        bool encode = status != 404 && (rule && rule->encode ? *rule->encode : rules.encodeByDefault());
        // The first that applies wins: the rule's type, plain text for an encoded body, the file's
        // type, plain text for a 404, and JSON for an inline body.
        std::string type = rule && !rule->contentType.empty() ? rule->contentType
                           : encode                           ? "text/plain"
                           : !servedFile.empty()              ? contentTypeOf(servedFile)
                           : status == 404                    ? "text/plain"
                                                              : "application/json";
        if (encode) body = base64Encode(body);
        res.status = status;
        res.set_content(body, type.c_str());

        rapidjson::Document line(rapidjson::kObjectType);
        auto& a = line.GetAllocator();
        line.AddMember("method", rapidjson::Value(req.method.c_str(), a), a);
        line.AddMember("path", rapidjson::Value(req.path.c_str(), a), a);
        rapidjson::Value query(rapidjson::kObjectType);
        // Parsed again rather than taken from `fields`, where query and form are already merged;
        // the record keeps them apart.
        std::size_t q = req.target.find('?');
        if (q != std::string::npos) addPairs(query, parseForm(req.target.substr(q + 1)), a);
        line.AddMember("query", query, a);
        rapidjson::Value form(rapidjson::kObjectType);
        if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
            addPairs(form, parseForm(req.body), a);
        } else {
            for (const auto& [name, part] : req.files) addPairs(form, {{name, part.content}}, a);
        }
        line.AddMember("form", form, a);
        line.AddMember("status", status, a);
        if (rule) {
            std::string pattern = rule->path + (rule->prefix ? "*" : "");
            line.AddMember("route", rapidjson::Value(pattern.c_str(), a), a);
        }
        line.AddMember("encoded", encode, a);
        // A person may type a real card into the demo: a record that hides secrets keeps the route's secret fields
        // out.
        if (rule && record.hidesSecrets())
            for (const char* part : {"query", "form"})
                for (const auto& name : rule->secretFields)
                    if (auto it = line[part].FindMember(name.c_str()); it != line[part].MemberEnd())
                        it->value.SetString("(hidden)", a);
        if (credited) line.AddMember("gold", *credited, a);
        record.write(line);
    };
    // One handler takes every path of these methods, leaving the routing to the rules.
    server->Get(".*", handler);
    server->Post(".*", handler);
    server->Put(".*", handler);
    server->Delete(".*", handler);
    // Binding here, before the thread starts, lets a failure reach the caller as an exception and
    // makes the port known for the variables below.
    int bound =
        port == 0 ? server->bind_to_any_port("127.0.0.1") : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) throw std::runtime_error("cannot listen for HTTP on 127.0.0.1:" + std::to_string(port));
    variables["web_host"] = "http://127.0.0.1:" + std::to_string(bound);
    variables["http_port"] = std::to_string(bound);
    thread = std::thread([this] { server->listen_after_bind(); });
    // stop() does nothing to a server whose loop has not begun, so do not hand it out before then.
    while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return static_cast<unsigned short>(bound);
}

// A host never started or already stopped has no joinable thread, so a repeated call, such as the
// destructor's, does nothing.
void WebHost::stop() {
    if (thread.joinable()) {
        server->stop();
        thread.join();
    }
}

}  // namespace devserver
