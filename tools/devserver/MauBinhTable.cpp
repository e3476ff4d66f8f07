/*
 * Runs Mau Binh hands for four seats as a set of deadlines: the next deal, the bots' submissions,
 * the end of the user's time and the showdown. due() reports the earliest and advance() carries
 * out those that have been reached, so time enters only as an argument. A hand goes from deal()
 * through a submit() for each seat to showdown(), which moves the gold and sets the next deal.
 * Messages from the user can submit a hand, reopen it or start the next one early.
 */
#include "MauBinhTable.h"

#include <algorithm>
#include <cstdlib>

#include "DemoWire.h"
#include "MauBinhRules.h"

namespace devserver {

using namespace wire;

namespace {

using std::chrono::milliseconds;

// Lowest rank first, as a hand is picked up.
DemoTable::Codes sortedHand(DemoTable::Codes cards) {
    std::sort(cards.begin(), cards.end(), [](int a, int b) {
        return maubinh::rankOf(a) != maubinh::rankOf(b) ? maubinh::rankOf(a) < maubinh::rankOf(b)
                                                        : maubinh::suitOf(a) < maubinh::suitOf(b);
    });
    return cards;
}

}  // namespace

MauBinhTable::MauBinhTable(DemoTableConfig configIn, std::uint32_t seed, Time now)
    : DemoTable(std::move(configIn), seed, 4), hands(4) {
    sendSeating();
    dealAt = now + milliseconds(config.startMs);
}

// Empty when nothing is pending. Looking at the first bot is enough, because deal() queues the
// bots in order of time.
std::optional<DemoTable::Time> MauBinhTable::due() const {
    std::optional<Time> next;
    auto consider = [&](const std::optional<Time>& t) {
        if (t && (!next || *t < *next)) next = t;
    };
    consider(dealAt);
    if (!botsDue.empty()) consider(botsDue.front().first);
    consider(userLapsesAt);
    consider(showdownAt);
    return next;
}

void MauBinhTable::advance(Time now) {
    // Bounded: every due step either clears itself or moves the hand on.
    for (int steps = 0; steps < 1000; ++steps) {
        const std::optional<Time> next = due();
        if (!next || *next > now) return;
        // Steps run at their due time, not at `now`, so a late call keeps the spacing: with a deal
        // due at 1000 and botMs 500, a call at 5000 still has the first bot submit at 1500.
        const Time at = *next;
        // `next` holds a value here, so an unset deadline never matches. Of steps due at the same
        // moment one runs per round, in the order of these branches.
        if (dealAt == next) {
            dealAt.reset();
            deal(at);
        } else if (!botsDue.empty() && botsDue.front().first == at) {
            const int seat = botsDue.front().second;
            botsDue.erase(botsDue.begin());
            submit(seat, maubinh::botArrangement(hands[static_cast<std::size_t>(seat)].cards), at);
        } else if (userLapsesAt == next) {
            userLapsesAt.reset();
            note("timeout", seats()[static_cast<std::size_t>(user)].name + "'s arrangement time ran out");
            // Submits the cards as they stand: sorted as dealt, or in the last submitted order if
            // the user had reopened the hand.
            submit(user, hands[static_cast<std::size_t>(user)].cards, at);
        } else if (showdownAt == next) {
            showdownAt.reset();
            showdown(at);
        }
    }
}

void MauBinhTable::deal(Time now) {
    const Codes deck = shuffled(52);
    for (std::size_t i = 0; i < hands.size(); ++i) {
        // Hand i takes thirteen cards from position 13 * i; hand 2 gets positions 26 to 38.
        hands[i].cards = sortedHand(Codes(deck.begin() + static_cast<std::ptrdiff_t>(13 * i),
                                          deck.begin() + static_cast<std::ptrdiff_t>(13 * i + 13)));
        hands[i].submitted = false;
    }
    // Has to look at the phase before it is overwritten below: the bots report ready only when a
    // finished hand came before.
    if (phase == Phase::Finished) sendBotsReady();
    ++dealt;
    phase = Phase::Arranging;
    const Codes& mine = hands[static_cast<std::size_t>(user)].cards;
    note("deal",
         "hand " + std::to_string(dealt) + ", " + seats()[static_cast<std::size_t>(user)].name + ": " + joined(mine));
    send(dataMessage("lc", [&](Writer& w) { codes(w, mine); }));
    botsDue.clear();
    int order = 0;
    // The bots submit one after another, botMs apart: with 800 they are due 800, 1600 and 2400 ms
    // after the deal.
    for (std::size_t i = 0; i < seats().size(); ++i)
        if (seats()[i].bot) botsDue.push_back({now + milliseconds(config.botMs) * ++order, static_cast<int>(i)});
    const int arrangeMs = config.turnMs.value_or(ARRANGE_MS);
    // A limit of zero or less leaves the user unlimited time.
    if (arrangeMs > 0)
        userLapsesAt = now + milliseconds(arrangeMs);
    else
        userLapsesAt.reset();
}

void MauBinhTable::named(const char* evt, int seat) {
    send(message(evt, [&](Writer& w) {
        key(w, "Name");
        text(w, seats()[static_cast<std::size_t>(seat)].name);
    }));
}

// The common end of a bot's turn, a user's submission and a lapsed time. It does not check the
// cards: the caller must pass the seat's own thirteen in arranged order.
void MauBinhTable::submit(int seat, Codes arranged, Time now) {
    Hand& h = hands[static_cast<std::size_t>(seat)];
    h.cards = std::move(arranged);
    h.submitted = true;
    if (seat == user) userLapsesAt.reset();
    named("fsc", seat);
    scheduleShowdown(now);
}

// Called after every change of a submitted flag: the last submission starts the wait for the
// showdown and a reopening cancels it. The wait of botMs is the time in which a user who submitted
// last can still reopen.
void MauBinhTable::scheduleShowdown(Time now) {
    const bool all = std::all_of(hands.begin(), hands.end(), [](const Hand& h) { return h.submitted; });
    if (all)
        showdownAt = now + milliseconds(config.botMs);
    else
        showdownAt.reset();
}

void MauBinhTable::showdown(Time now) {
    const std::size_t n = hands.size();
    std::vector<std::int64_t> won(n, 0);
    // Each pair settles on its own, in seat order; a seat pays what it has at most.
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b) {
            const std::int64_t stakes = maubinh::stakesWon(hands[a].cards, hands[b].cards);
            if (stakes == 0) continue;
            const std::size_t winner = stakes > 0 ? a : b, loser = stakes > 0 ? b : a;
            // A loss of 6 stakes of 100 with 250 gold left pays 250. The lower bound of 0 keeps a
            // negative balance from turning the payment round. Gold moves at once, so later pairs
            // see the new balances and the order of the pairs matters.
            const std::int64_t paid =
                std::min(std::abs(stakes) * config.stake, std::max<std::int64_t>(seats()[loser].gold, 0));
            seats()[loser].gold -= paid;
            won[loser] -= paid;
            seats()[winner].gold += paid;
            // The winner gets exactly what the loser paid, so the entries of `won` add up to zero.
            won[winner] += paid;
        }
    std::string summary;
    send(dataMessage("finish", [&](Writer& out) {
        out.StartArray();
        for (std::size_t i = 0; i < n; ++i) {
            const int mb = maubinh::special(hands[i].cards);
            out.StartObject();
            key(out, "N");
            text(out, seats()[i].name);
            key(out, "M");
            out.Int64(won[i]);
            key(out, "MB");
            out.Int(mb);
            key(out, "BL");
            // A special hand is not reported as fouled, in line with stakesWon(), which settles
            // special hands before it looks at fouls.
            out.Bool(mb == 0 && maubinh::fouled(hands[i].cards));
            key(out, "AG");
            out.Int64(seats()[i].gold);
            key(out, "D");
            out.Int(0);
            key(out, "ArrCard");
            codes(out, hands[i].cards);
            out.EndObject();
            summary += (summary.empty() ? "" : ", ") + seats()[i].name + " " + std::to_string(won[i]);
        }
        out.EndArray();
    }));
    note("finish", summary);
    phase = Phase::Finished;
    botsDue.clear();
    userLapsesAt.reset();
    // The next hand comes by itself after this delay unless userReady() deals it sooner.
    dealAt = now + milliseconds(nextHandMs());
}

void MauBinhTable::onMessage(const rapidjson::Value& m, Time now) {
    // Messages without a text `evt`, like those with an unknown one, are dropped without a reply.
    if (!m.IsObject() || !m.HasMember("evt") || !m["evt"].IsString()) return;
    const std::string evt = m["evt"].GetString();
    if (evt == "fsc")
        userSubmits(m, now);
    else if (evt == "ufsc")
        userReopens(now);
    else if (evt == "rtable")
        userReady(now);
}

void MauBinhTable::userSubmits(const rapidjson::Value& m, Time now) {
    Hand& mine = hands[static_cast<std::size_t>(user)];
    if (phase != Phase::Arranging || mine.submitted) {
        refuse("a submission outside the arrangement", "Không thể xếp bài lúc này.", "You cannot arrange now.");
        return;
    }
    Codes cards;
    const auto arr = m.FindMember("Arr");
    if (arr != m.MemberEnd() && arr->value.IsArray())
        for (const auto& v : arr->value.GetArray()) cards.push_back(v.IsInt() ? v.GetInt() : 0);
    Codes given = cards, dealtCards = mine.cards;
    std::sort(given.begin(), given.end());
    std::sort(dealtCards.begin(), dealtCards.end());
    // Comparing sorted copies catches missing, repeated and foreign cards alike, while `cards`
    // keeps the user's order, which is the arrangement itself.
    if (given != dealtCards) {
        refuse("a submission of other cards: " + joined(cards), "Bài không hợp lệ.",
               "Those are not the cards you were dealt.");
        return;
    }
    submit(user, std::move(cards), now);
}

void MauBinhTable::userReopens(Time now) {
    Hand& mine = hands[static_cast<std::size_t>(user)];
    if (phase != Phase::Arranging || !mine.submitted) {
        refuse("a reopening with nothing submitted", "Bạn chưa xếp xong bài.", "You have not submitted a hand.");
        return;
    }
    // The cards keep their submitted order; only the flag is taken back.
    mine.submitted = false;
    named("ufsc", user);
    // A reopened hand has its whole arrangement time again.
    const int arrangeMs = config.turnMs.value_or(ARRANGE_MS);
    // Without a limit there is nothing to clear, since submit() has already reset this deadline.
    if (arrangeMs > 0) userLapsesAt = now + milliseconds(arrangeMs);
    scheduleShowdown(now);
}

void MauBinhTable::userReady(Time now) {
    if (phase != Phase::Finished) return;
    named("rtable", user);
    // Otherwise the deal set by showdown() would still come due and replace the new hand midway.
    dealAt.reset();
    deal(now);
}

// An unknown name gives a shared empty hand. The reference follows the seat, so its contents
// change with the next deal or submission.
const DemoTable::Codes& MauBinhTable::hand(const std::string& name) const {
    static const Codes none;
    const int s = seatOf(name);
    return s < 0 ? none : hands[static_cast<std::size_t>(s)].cards;
}

bool MauBinhTable::submitted(const std::string& name) const {
    const int s = seatOf(name);
    return s >= 0 && hands[static_cast<std::size_t>(s)].submitted;
}

}  // namespace devserver
