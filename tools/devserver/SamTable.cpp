/*
 * Adds the Sam declaration to the shared shedding game. afterDeal() opens a round of answers,
 * which gameStep() fills for bots and a late user and onGameMessage() for the user in person. Both
 * go through answer() and then concludeIfAnswered(), which starts play once no seat is left to
 * answer. From then on samSeat and catcher steer afterPlay(), settle() and resultCode().
 */
#include "SamTable.h"

#include <algorithm>
#include <cstdlib>

#include "DemoWire.h"
#include "SamRules.h"
#include "TienLenRules.h"

namespace devserver {

using namespace wire;

DemoTable::Codes SamTable::sortedHand(Codes cards) const {
    return tienlen::sorted(std::move(cards));
}

bool SamTable::isSet(const Codes& cards) const {
    return sam::classify(cards).has_value();
}

bool SamTable::beats(const Codes& play, const Codes& table) const {
    const auto p = sam::classify(play), t = sam::classify(table);
    return p && t && sam::beats(*p, *t);
}

DemoTable::Codes SamTable::botAnswer(const Codes& hand, const Codes& table) const {
    return sam::botAnswer(hand, table);
}

int SamTable::resultCode(int seat, int winner) const {
    if (seat == winner) return 0;
    return seat == samSeat && catcher >= 0 ? 6 : 10;
}

// Clears the last hand's declarer and catcher, since settle() and resultCode() would otherwise act
// on them. The user's time runs from the deal, alongside the bots' pauses; with a turn time of 0
// there is no deadline.
void SamTable::afterDeal(int leader, Time now) {
    answering = true;
    answered.assign(static_cast<std::size_t>(seatCount()), false);
    botsToAnswer.clear();
    for (int s = 0; s < seatCount(); ++s)
        if (seats()[static_cast<std::size_t>(s)].bot) botsToAnswer.push_back(s);
    leaderOfDeal = leader;
    samSeat = -1;
    catcher = -1;
    userAnswerBy.reset();
    if (turnMs() > 0) userAnswerBy = now + std::chrono::milliseconds(turnMs());
    if (!botsToAnswer.empty())
        dueGame(now + std::chrono::milliseconds(config.botMs));
    else if (userAnswerBy)
        dueGame(*userAnswerBy);
}

// Gives at most one answer a step, and bots go first: the user lapses only after the last bot has
// answered.
void SamTable::gameStep(Time at) {
    if (!answering) return;
    if (!botsToAnswer.empty()) {
        const int bot = botsToAnswer.front();
        botsToAnswer.erase(botsToAnswer.begin());
        answer(bot, 1);
    } else if (!answered[static_cast<std::size_t>(user)]) {
        note("timeout", nameOf(user) + "'s Sam answer ran out");
        answer(user, 1);
    }
    concludeIfAnswered(at);
    if (!answering) return;
    if (!botsToAnswer.empty())
        dueGame(at + std::chrono::milliseconds(config.botMs));
    else if (userAnswerBy)
        dueGame(std::max(at, *userAnswerBy));
}

void SamTable::answer(int seat, int sam) {
    answered[static_cast<std::size_t>(seat)] = true;
    // The first seat to declare keeps the Sam; a later declaration is still announced but does not
    // replace it.
    if (sam == 2 && samSeat < 0) samSeat = seat;
    send(message("asam", [&](Writer& w) {
        key(w, "N");
        text(w, nameOf(seat));
        key(w, "sam");
        w.Int(sam);
    }));
}

void SamTable::concludeIfAnswered(Time now) {
    if (std::find(answered.begin(), answered.end(), false) != answered.end()) return;
    answering = false;
    const int first = samSeat >= 0 ? samSeat : leaderOfDeal;
    send(message("sdc", [&](Writer& w) {
        key(w, "N");
        text(w, nameOf(first));
        key(w, "sam");
        w.Int(samSeat >= 0 ? 1 : 0);
    }));
    startTrick(first, now);
}

void SamTable::onGameMessage(const std::string& evt, const rapidjson::Value& m, Time now) {
    if (evt != "asam") return;
    if (!answering || answered[static_cast<std::size_t>(user)]) {
        refuse("a Sam answer outside the declaration", "Đã hết lượt báo Sâm.", "It is not the time to declare Sam.");
        return;
    }
    // The client writes "sam" as a text; a number is taken too.
    const auto it = m.FindMember("sam");
    // Zero stands for a missing key or a text that is no number, and the check below refuses it
    // like any other wrong choice.
    int sam = 0;
    if (it != m.MemberEnd() && it->value.IsString()) sam = std::atoi(it->value.GetString());
    if (it != m.MemberEnd() && it->value.IsInt()) sam = it->value.GetInt();
    if (sam != 1 && sam != 2) {
        refuse("a Sam answer that is neither 1 nor 2", "Lựa chọn không hợp lệ.", "Answer 2 to declare, 1 to decline.");
        return;
    }
    answer(user, sam);
    concludeIfAnswered(now);
}

void SamTable::afterPlay(int who, Time now) {
    if (cardsOf(who).size() == 1)
        send(message("bao", [&](Writer& w) {
            key(w, "N");
            text(w, nameOf(who));
        }));
    if (samSeat >= 0 && who != samSeat) {
        // Set before finish(), because settle() and resultCode() tell a caught Sam from a won one
        // by `catcher`.
        catcher = who;
        finish(who, now);
    }
}

void SamTable::settle(int winner) {
    if (samSeat < 0) {
        SheddingTable::settle(winner);
        return;
    }
    // Widened before multiplying so that a large stake cannot overflow an int. With a stake of
    // 1000 and four seats, a caught declarer pays the catcher 20000 * 3 = 60000; an uncaught one
    // gets 20000 from each of the three others.
    const std::int64_t sam = std::int64_t(SAM_STAKES) * config.stake;
    if (catcher >= 0) {
        pay(samSeat, catcher, sam * (seatCount() - 1));
        return;
    }
    for (int s = 0; s < seatCount(); ++s)
        if (s != samSeat) pay(s, samSeat, sam);
}

}  // namespace devserver
