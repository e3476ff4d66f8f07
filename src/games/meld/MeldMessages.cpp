/*
 * Reads fields out of the meld tables' messages, and answers a missing key or a wrong shape with
 * 0, an empty list or nullopt.
 */
#include "games/meld/MeldMessages.h"

#include <string>

#include "table/cards/CardCodes.h"
#include "table/routing/TableRecords.h"

namespace MeldMessages {

int intOf(const JSONNode& message, std::string_view key) {
    const JSONNode* value = message.find(key);
    if (!value) return 0;
    // An array holding only 17 gives 17; an empty one or one holding 17 and 18 gives 0, as no
    // single element is meant.
    if (value->isArray()) return value->size() == 1 ? value->items().front().asInt() : 0;
    return value->asInt();
}

std::vector<Card> cardsOf(const JSONNode* codes, Decode decode, std::size_t most, std::string_view step) {
    std::vector<Card> cards;
    if (!codes || !codes->isArray()) return cards;
    // The list is cut before decoding, so surplus codes never become cards.
    const JSONNode bounded = CardCodes::bounded(*codes, most, step);
    for (const JSONNode& code : bounded.items()) cards.push_back(decode(code.asInt()));
    return cards;
}

JSONNode dataArray(const JSONNode& message) {
    auto parsed = TableRecords::data(message);
    return parsed && parsed->isArray() ? std::move(*parsed) : JSONNode::array();
}

std::optional<JSONNode> dataObject(const JSONNode& message) {
    auto parsed = TableRecords::data(message);
    if (parsed && parsed->isObject()) return parsed;
    return std::nullopt;
}

}  // namespace MeldMessages
