#pragma once
// A list of the hosts an address from outside may name, gathered from the deployment's settings: each entry an
// authority ("host" or "host:port", lower case), from an address ("https://host:port/path") or a bare authority.
// An address passes when it is http or https, names no user in its authority ("host@elsewhere"), holds no blank
// or control character, and its authority is one of the list's.
#include <string>
#include <vector>

namespace HostList {

// "http://host:port/path" -> "host:port"; a bare "host:port" stays as it is.
std::string authorityOf(const std::string& address);
// Adds the authority of one address; blanks round it are the writer's; an empty one adds nothing, nor one already
// there.
void add(std::vector<std::string>& hosts, const std::string& address);
// The same for every entry of a comma-separated list.
void addList(std::vector<std::string>& hosts, const std::string& addresses);
// The address's authority, lower case, when it passes; empty when it does not.
std::string allowedAuthority(const std::string& url, const std::vector<std::string>& hosts);

}  // namespace HostList
