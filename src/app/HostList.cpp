/*
 * Settings text is reduced to lower-case authorities in a list without duplicates, and an address
 * is later checked against that list. Both sides go through authorityOf and lower, so the final
 * comparison can be an exact string match, port included.
 */
#include "app/HostList.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::string HostList::authorityOf(const std::string& address) {
    std::string rest = address;
    if (auto scheme = rest.find("://"); scheme != std::string::npos) rest = rest.substr(scheme + 3);
    return rest.substr(0, rest.find_first_of("/?#"));
}

void HostList::add(std::vector<std::string>& hosts, const std::string& address) {
    std::string authority = lower(authorityOf(address));
    authority.erase(0, authority.find_first_not_of(' '));
    // For blanks alone the search gives npos, npos + 1 wraps to 0, and the text is erased whole.
    authority.erase(authority.find_last_not_of(' ') + 1);
    if (!authority.empty() && std::find(hosts.begin(), hosts.end(), authority) == hosts.end())
        hosts.push_back(authority);
}

void HostList::addList(std::vector<std::string>& hosts, const std::string& addresses) {
    // The test is <= so that an empty last entry also ends the loop normally: "a," yields "a" and
    // "", and add drops the "".
    for (std::size_t start = 0; start <= addresses.size();) {
        std::size_t comma = std::min(addresses.find(',', start), addresses.size());
        add(hosts, addresses.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string HostList::allowedAuthority(const std::string& url, const std::vector<std::string>& hosts) {
    if (url.find("://") == std::string::npos) return {};
    const std::string scheme = lower(url.substr(0, url.find("://")));
    if (scheme != "http" && scheme != "https") return {};
    const std::string authority = lower(authorityOf(url));
    if (authority.empty() || authority.find('@') != std::string::npos) return {};
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return {};
    return std::find(hosts.begin(), hosts.end(), authority) != hosts.end() ? authority : std::string();
}
