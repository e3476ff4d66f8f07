#include "session/TableGame.h"

#include <fmt/format.h>

#include "base/Debug.h"
#include "protocol/ParamUtil.h"
#include "protocol/WireError.h"
#include "protocol/packets/SessionPackets.h"
#include "session/GameType.h"
#include "session/RoomGame.h"
#include "session/SessionContext.h"
#include "session/User.h"

namespace {

// One unreadable parameter costs its value, not the whole table list.
int intParam(const std::vector<game::io::protocol::Param>& params, std::string_view key) {
    try {
        return ParamUtil::readIntParam(params, key);
    } catch (const Wire::WireError& e) {
        Debug::LogException(e);
        return -1;
    }
}

std::string stringParam(const std::vector<game::io::protocol::Param>& params, std::string_view key) {
    try {
        return ParamUtil::readStringParam(params, key);
    } catch (const Wire::WireError& e) {
        Debug::LogException(e);
        return {};
    }
}
}  // namespace

TableGame::TableGame(const game::io::protocol::TableSnapshotPacket& snapshot)
    : name(stringParam(snapshot.parameters, "N")),
      mark(intParam(snapshot.parameters, "M")),
      id(snapshot.tableid),
      type(intParam(snapshot.parameters, "T")),
      capacity(snapshot.capacity),
      seated(snapshot.seated),
      address(snapshot.address),
      agmin(intParam(snapshot.parameters, "AG")) {
    setPlayers(stringParam(snapshot.parameters, "ArrN"));
    disable = isDisabled(seated, capacity, mark, currentContext());
}

TableGame::TableGame(std::string name, int mark, int id, int type, int capacity, int seated, std::string address,
                     std::string_view arrN, int agmin)
    : name(std::move(name)),
      mark(mark),
      id(id),
      type(type),
      capacity(static_cast<std::int16_t>(capacity)),
      seated(static_cast<std::int16_t>(seated)),
      address(std::move(address)),
      agmin(agmin) {
    setPlayers(arrN);
    disable = isDisabled(this->seated, this->capacity, mark, currentContext());
}

TableGame::TableGame(std::string name, int mark, int id, int type)
    : name(std::move(name)), mark(mark), id(id), type(type), capacity(8), seated(1), address("unknown") {}

// The server sends the seated players as a bracketed list of quoted names; only the number of entries matters.
// Each piece between commas loses its first character (the opening quote). An empty text, or a list whose "[" is
// not the first character, is read as far as it goes instead of failing the whole table list.
void TableGame::setPlayers(std::string_view arrN) {
    plNames.clear();
    if (arrN.empty()) return;
    std::size_t open = arrN.find('[');
    std::size_t start = (open == std::string_view::npos) ? 0 : open + 1;
    std::size_t length = arrN.size() - 1;
    std::string_view kept = start >= arrN.size() ? std::string_view() : arrN.substr(start, length);
    if (kept.empty()) return;
    std::size_t from = 0;
    for (;;) {
        std::size_t comma = kept.find(',', from);
        std::string_view piece =
            kept.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        plNames.emplace_back(piece.empty() ? std::string_view() : piece.substr(1));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
}

std::string TableGame::tostring() const {
    return fmt::format("name = {}| mark = {}| id = {}| type = {}| {}/{} | add = {}", name, mark, id, type, seated,
                       capacity, address);
}

// Each step can only disable. The gold products are taken in 64 bits: a stake above 10,737,418 would overflow
// 32 bits at ×200 and let a poor account through.
bool TableGame::isDisabled(int seated, int capacity, int mark, const JoinContext& who) {
    bool disabled = seated >= capacity;
    // Without a second ladder entry there is no ceiling to apply.
    if (who.vip == 0 && who.ladder.size() > 1 && mark > who.ladder[1]) disabled = true;
    const std::int64_t stakes = GameCatalogue::of(who.gameId).joinGoldStakes;
    if (static_cast<std::int64_t>(who.ag) < static_cast<std::int64_t>(mark) * stakes) disabled = true;
    return disabled;
}

TableGame::JoinContext TableGame::currentContext() {
    JoinContext who;
    const User& user = SessionContext::signedInUser();
    who.vip = user.vip;
    who.ag = user.ag;
    who.gameId = SessionContext::current().connectionGameId();
    who.ladder = RoomGame::visibleList;
    return who;
}
