#pragma once
// One SMS offer of the tab hub's SMS panel: gold bought, price, body template ("%user%" for the account name) and
// short number. The three carrier lists start empty; Init fills them from three arrays of
// {"bcoin", "vnd", "content", "add"} (no document of the operator supplies them yet).
#include <string>
#include <vector>

#include "base/Gold.h"

class JSONNode;

class SMSSyntax {
  public:
    Gold::Amount value = 0;  // gold bought
    Gold::Amount cost = 0;   // VND
    std::string syntax;
    std::string address;

    SMSSyntax(Gold::Amount value, Gold::Amount cost, std::string syntax, const std::string& address);

    // Defined in the .cpp: a vector's members need the whole class.
    static std::vector<SMSSyntax> viettel, mobifone, vinaphone;
    static void Init(const JSONNode& viettelItems, const JSONNode& mobifoneItems, const JSONNode& vinaphoneItems);
    // The list of a SIM carrier's name, exactly as the platform names it.
    static const std::vector<SMSSyntax>& listOf(const std::string& carrier);
};
