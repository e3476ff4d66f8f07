#pragma once
// The web-service side: an HTTP server on 127.0.0.1 that serves the fixture folder under the route rules and
// records every request.
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "Recorder.h"
#include "RouteRules.h"
#include "Wallets.h"

namespace httplib {
class Server;
}

namespace devserver {

class WebHost {
  public:
    // `wallets`: the game server's, which a route's "credit" pays into.
    WebHost(std::string fixtureDir, const RouteRules& rules, Recorder& record, Wallets& wallets);
    ~WebHost();

    unsigned short start(unsigned short port);  // 0: a free port
    void stop();

    // Values for ${name} in templated answers; set before start, which adds web_host and http_port itself.
    void setVariables(std::map<std::string, std::string> values) { variables = std::move(values); }

  private:
    std::string fixtureDir;
    const RouteRules& rules;
    Recorder& record;
    Wallets& wallets;
    std::map<std::string, std::string> variables;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
};

// Percent-decodes a form or query component ("+" is a blank).
std::string formDecode(const std::string& text);

// "a=1&b=2" into its pairs, in order.
std::vector<std::pair<std::string, std::string>> parseForm(const std::string& text);

// `relative` under `root`, or an empty text when it leaves the folder (".." or a link out of it).
std::string resolveUnder(const std::string& root, const std::string& relative);

}  // namespace devserver
