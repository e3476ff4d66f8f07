#pragma once
// The hosts on which a web page may be opened outside the client: the hosts of the operator's web services and
// pages that the settings name ("web_host", "rules_host", "help_host", "hero_intro_host") and the comma-separated
// list "web_page_hosts" (the fan page's, the group's, the store's). Page addresses from the operator's documents
// (the update information's fan page, group and store link, a rules list's links) open only on those hosts: a
// document changed on its way over plain HTTP cannot send the user to someone else's page.
#include <string>
#include <vector>

namespace WebPageHosts {

inline constexpr const char* SETTING = "web_page_hosts";
inline constexpr const char* PAGE_HOST_SETTINGS[] = {"web_host", "rules_host", "help_host", "hero_intro_host"};

std::vector<std::string> hosts();
// Whether the address names one of the hosts (nothing logged).
bool isPageHost(const std::string& url);
// Whether the address may be opened; one that may not is logged (its host only).
bool allows(const std::string& url);

}  // namespace WebPageHosts
