/*
 * Turns three JSON arrays of SMS offers into static lists, one per carrier, and picks a list by
 * carrier name. Init replaces the contents, so a reference from listOf shows the new offers
 * afterwards, while references to single offers do not survive it.
 */
#include "commerce/payment/SMSSyntax.h"

#include "base/GoldRead.h"
#include "json/JSONNode.h"

std::vector<SMSSyntax> SMSSyntax::viettel, SMSSyntax::mobifone, SMSSyntax::vinaphone;

SMSSyntax::SMSSyntax(Gold::Amount v, Gold::Amount c, std::string s, const std::string& given)
    : value(v), cost(c), syntax(std::move(s)) {
    // Every "+" becomes a blank, then the blanks at both ends go.
    std::string a = given;
    for (char& ch : a)
        if (ch == '+') ch = ' ';
    // "+90+29+" has become " 90 29 " here: first is 1, the last non-blank is 5, and the 5
    // characters between give "90 29". Blanks alone give an empty address.
    const std::size_t first = a.find_first_not_of(' ');
    address = first == std::string::npos ? std::string() : a.substr(first, a.find_last_not_of(' ') - first + 1);
}

void SMSSyntax::Init(const JSONNode& v, const JSONNode& m, const JSONNode& n) {
    const std::pair<const JSONNode*, std::vector<SMSSyntax>*> lists[] = {
        {&v, &viettel}, {&m, &mobifone}, {&n, &vinaphone}};
    for (auto [items, list] : lists) {
        // Cleared before the type check, so a value that is not an array empties the list.
        list->clear();
        if (!items->isArray()) continue;
        for (const JSONNode& e : items->items())
            if (e.isObject())
                list->emplace_back(Gold::amount(e, "bcoin"), Gold::amount(e, "vnd"), e.getString("content"),
                                   e.getString("add"));
    }
}

// A name not matched here, an empty one included, gets the viettel list.
const std::vector<SMSSyntax>& SMSSyntax::listOf(const std::string& carrier) {
    if (carrier == "Mobifone" || carrier == "Carrier") return mobifone;
    if (carrier == "VinaPhone") return vinaphone;
    return viettel;
}
