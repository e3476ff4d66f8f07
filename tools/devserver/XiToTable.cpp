/*
 * Deals two cards a seat, runs the face-up choice, then leaves the betting to BettingTable, which
 * calls back through the overridden methods. gameStep has the bots show and later stands in for a
 * silent user, while onGameMessage takes the user's own choice. Whichever of them completes the
 * choice calls openFirstStreet. From then on a seat's cards[0] is its hidden card and all after it
 * are open, an order that open, firstToAct and writeResult build on.
 */
#include "XiToTable.h"

#include <algorithm>

#include "DemoWire.h"
#include "XiToRules.h"

namespace devserver {

using namespace wire;

namespace {

using std::chrono::milliseconds;

// The lower of two cards, by rank then suit.
int lower(const DemoTable::Codes& two) {
    // Suits run 1 to 4, so a weight of 8 lets rank decide first: code 1 gives 7 * 8 + 1 = 57, code
    // 9 (same rank, next suit) 58 and code 2 (next rank) 65.
    auto strength = [](int c) { return xito::rankOf(c) * 8 + xito::suitOf(c); };
    return strength(two[0]) < strength(two[1]) ? two[0] : two[1];
}

}  // namespace

XiToTable::XiToTable(DemoTableConfig configIn, std::uint32_t seed, Time now)
    : BettingTable(std::move(configIn), seed, SEATS, now) {
    readyDeals = true;
}

void XiToTable::deal(Time now) {
    Codes deck = shuffled(32);
    const int n = seatCount();
    // Seat i takes cards 2i and 2i + 1. Five seats use ten of the 32, and the 22 left in `rest`
    // cover the 15 that three more cards a seat can need.
    for (int i = 0; i < n; ++i)
        at(i).cards = {deck[static_cast<std::size_t>(2 * i)], deck[static_cast<std::size_t>(2 * i + 1)]};
    rest.assign(deck.begin() + 2 * n, deck.end());
    shown.assign(static_cast<std::size_t>(n), false);
    firstSeat = 0;
    note("deal", "hand " + std::to_string(handsDealt()) + ", " + nameOf(user) + ": " + joined(at(user).cards));
    send(message("lc", [&](Writer& w) {
        key(w, "data");
        text(w, codesText(at(user).cards));
    }));
    for (int i = 0; i < n; ++i) post(i, config.stake);
    raiseTop(config.stake);
    choosingNow = true;
    botsChose = false;
    dealtAt = now;
    dueGame(now + milliseconds(config.botMs));
}

// The code must be one of the seat's two cards, as nothing is checked here. With {5, 12} and code
// 5 the cards become {12, 5}, so open gives {5}; with code 12 they stay as they are.
void XiToTable::show(int seat, int code) {
    Codes& cards = at(seat).cards;
    if (cards[0] == code) std::swap(cards[0], cards[1]);
    shown[static_cast<std::size_t>(seat)] = true;
    send(message("fc", [&](Writer& w) {
        key(w, "N");
        text(w, nameOf(seat));
        key(w, "C");
        w.Int(code);
    }));
}

void XiToTable::gameStep(Time when) {
    if (!choosingNow) return;
    // The first step is the bots' choice, botMs after the deal. If the user has already chosen by
    // then, the street opens in this same step; otherwise a second step is set for the user's time
    // limit.
    if (!botsChose) {
        botsChose = true;
        for (int i = 0; i < seatCount(); ++i)
            if (seats()[static_cast<std::size_t>(i)].bot) show(i, lower(at(i).cards));
    } else if (!shown[static_cast<std::size_t>(user)]) {
        note("timeout", nameOf(user) + "'s choice ran out");
        show(user, lower(at(user).cards));
    }
    if (shown[static_cast<std::size_t>(user)]) {
        openFirstStreet(when);
    } else if (turnMs() > 0) {
        // The user's time counts from the deal, not from the bots' choice, and a limit already
        // past falls due at once. With a turnMs of 0 no step is set and the table waits for "fc".
        dueGame(std::max(when, dealtAt + milliseconds(turnMs())));
    }
}

void XiToTable::onGameMessage(const std::string& evt, const rapidjson::Value& m, Time now) {
    if (evt != "fc") return;
    const auto c = m.FindMember("C");
    // A missing or non-integer C becomes 0, which is no card's code, so the search below refuses
    // it.
    const int code = c != m.MemberEnd() && c->value.IsInt() ? c->value.GetInt() : 0;
    const Codes& mine = at(user).cards;
    // Tested before the card itself: a shown card is still in the hand, and a second "fc" would
    // otherwise swap it with the hidden one.
    if (!choosingNow || shown[static_cast<std::size_t>(user)]) {
        refuse("a face-up choice out of time", "Bạn đã chọn bài rồi.", "You have chosen your card.");
        return;
    }
    if (std::find(mine.begin(), mine.end(), code) == mine.end()) {
        refuse("a face-up choice of a card not in hand: " + std::to_string(code), "Bài không hợp lệ.",
               "That card is not in your hand.");
        return;
    }
    show(user, code);
    if (botsChose) openFirstStreet(now);
}

void XiToTable::openFirstStreet(Time now) {
    // Cleared first, so that a timeout step still pending after the user's choice finds nothing to
    // do in gameStep.
    choosingNow = false;
    const int first = firstToAct();
    if (first < 0) return runOut(now);  // the antes took everyone's gold
    sendRoundOpens(first);
    giveTurn(first, now);
}

DemoTable::Codes XiToTable::open(int seat) const {
    const Codes& cards = at(seat).cards;
    return Codes(cards.begin() + 1, cards.end());
}

// Gives -1 when every seat has folded or is all in; openFirstStreet then runs the hand out.
int XiToTable::firstToAct() const {
    int best = -1;
    for (int i = 0; i < seatCount(); ++i) {
        if (at(i).folded || at(i).allIn) continue;
        if (best < 0 || xito::showsBetter(open(i), open(best))) best = i;
    }
    return best;
}

void XiToTable::sendRoundOpens(int seat) {
    if (seat < 0) return;
    send(message("sbm", [&](Writer& w) {
        key(w, "Name");
        text(w, nameOf(seat));
    }));
}

void XiToTable::sendStreet() {
    std::string summary;
    // "data" is JSON text inside the message, so the array is written as a document of its own.
    // The cards are dealt while it is written, from the end of `rest`, and folded seats draw none.
    const std::string data = document([&](Writer& out) {
        out.StartArray();
        for (int i = 0; i < seatCount(); ++i) {
            if (at(i).folded) continue;
            const int card = rest.back();
            rest.pop_back();
            at(i).cards.push_back(card);
            out.StartObject();
            key(out, "N");
            text(out, nameOf(i));
            key(out, "C");
            out.Int(card);
            out.EndObject();
            summary += (summary.empty() ? "" : ", ") + nameOf(i) + " " + std::to_string(card);
        }
        out.EndArray();
    });
    note("street", summary);
    send(message("dc", [&](Writer& w) {
        key(w, "data");
        text(w, data);
    }));
}

// rankFive throws unless it gets five cards, so loses and ties are only for seats dealt in to the
// last street.
bool XiToTable::loses(int a, int b) const {
    return xito::rankFive(at(a).cards) < xito::rankFive(at(b).cards);
}

bool XiToTable::ties(int a, int b) const {
    return xito::rankFive(at(a).cards) == xito::rankFive(at(b).cards);
}

void XiToTable::writeResult(Writer& out, int seat, bool showdown, bool) const {
    key(out, "ArrCard");
    codes(out, showdown && !at(seat).folded ? at(seat).cards : Codes{});
    key(out, "ArrWin");
    codes(out, {});
}

bool XiToTable::strong(int seat) const {
    return xito::worthARaise(at(seat).cards);
}

}  // namespace devserver
