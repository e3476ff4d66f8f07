/*
 * Page addresses are checked against a host list that is rebuilt from the settings on each check,
 * so a changed setting counts from the next one.
 */
#include "app/WebPageHosts.h"

#include "app/GameApplication.h"
#include "app/HostList.h"
#include "base/Debug.h"

std::vector<std::string> WebPageHosts::hosts() {
    std::vector<std::string> found;
    for (const char* key : PAGE_HOST_SETTINGS) HostList::add(found, GameApplication::setting(key));
    HostList::addList(found, GameApplication::setting(SETTING));
    return found;
}

bool WebPageHosts::isPageHost(const std::string& url) {
    return !HostList::allowedAuthority(url, hosts()).empty();
}

bool WebPageHosts::allows(const std::string& url) {
    if (isPageHost(url)) return true;
    // The host alone: an address may carry what is nobody's business in a log.
    std::string host = HostList::authorityOf(url);
    if (host.size() > 80) host = host.substr(0, 80) + "…";
    // Control characters are replaced so that a line break in the address cannot split the log
    // entry.
    for (char& c : host)
        if (static_cast<unsigned char>(c) < ' ') c = '?';
    Debug::LogWarning("web page not opened: \"" + host + "\" is not one of the page hosts (" + SETTING + ")");
    return false;
}
