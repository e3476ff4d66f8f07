/*
 * Records table messages into the current log and uploads each one as it is added, then helps a
 * replay measure them. addGameLog() stamps a message through formatTime(), stores it and posts the
 * form built by uploadForm(); the first usable reply gives the log its id, which shortens later
 * forms. getDuration() reads the stamps back with millisOf(), and the two duration texts format
 * such differences. The logs and the replay flag are static, so one set serves the whole process.
 */
#include "app/records/GamesLogs.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>

#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "base/Debug.h"
#include "engine/Time.h"
#include "json/JSONNode.h"
#include "session/HTTPPOSTParam.h"
#include "session/ServerClient.h"

namespace {

constexpr std::int64_t MS_PER_DAY = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
std::int64_t daysFromCivil(int y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps it out of the month arithmetic.
    y -= m <= 2;
    // Rounds down for negative years too, so the year within the 400-year era stays in 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March. For 1970-01-01 the year is 1969, so era is 4, yoe 369
    // and doy 306; doe is then 135080, and 4 * 146097 + 135080 - 719468 gives day 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reads exactly `count` decimal digits and takes no sign or blank; running past the end of the
// text fails. After a failure `out` may hold the digits read so far, so callers must test the
// result first.
bool digits(const std::string& text, std::size_t from, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

std::string boolText(bool on) {
    return on ? "true" : "false";
}

}  // namespace

void GamesLogs::newLog() {
    currentGame = GameLogs{};
    currentGame.gameid = GameApplication::connectionGameId();
    // An empty list, not none: this log counts as loaded and merely has no events yet.
    currentGame.logs.emplace();
    Debug::LogError("new game log: id is notset");
}

void GamesLogs::setThisPlayerName(const std::string& name) {
    currentGame.thisplayername = name;
}

void GamesLogs::setTableID(int id) {
    currentGame.tableid = id;
}

bool GamesLogs::hasStartEvent(const std::string& text) {
    for (const char* evt : {"ctable", "stable", "vtable", "rjtable"})
        if (text.find(evt) != std::string::npos) return true;
    return false;
}

bool GamesLogs::hasLeaveEvent(const std::string& text) {
    return text.find("ltable") != std::string::npos;
}

GamesLogs::Form GamesLogs::uploadForm(const GameLogs& game, const GameLog& event, std::size_t count,
                                      const std::string& ip) {
    Form form = {
        {"gamelogid", game.id}, {"time", event.timeInFormat}, {"log", event.log}, {"logcount", std::to_string(count)}};
    // The table's facts travel only until the service has named the log; after that the id alone
    // identifies it.
    if (!game.named()) {
        form.emplace_back("playername", game.thisplayername);
        form.emplace_back("gameid", std::to_string(game.gameid));
        form.emplace_back("tableid", std::to_string(game.tableid));
        form.emplace_back("ip", ip);
        form.emplace_back("hasStartEvent", boolText(hasStartEvent(event.log)));
        form.emplace_back("hasLeaveEvent", boolText(hasLeaveEvent(event.log)));
    }
    return form;
}

void GamesLogs::addGameLog(const std::string& log) {
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::utcNow().time_since_epoch());
    // A log whose events were never loaded has no list to append to.
    if (!currentGame.logs) currentGame.logs.emplace();
    // Stored before the upload is considered, so the event is kept even without a scene or an
    // upload address, and the size sent as "logcount" already includes it.
    currentGame.logs->push_back({formatTime(now.count()), log});
    Debug::LogError("currentGame.id: " + currentGame.id);

    SuperScene* scene = SuperScene::instance();
    if (!scene || GameApplication::boot.url_postgamelog.empty()) return;
    const auto& connection = GameApplication::connection();
    Form form = uploadForm(currentGame, currentGame.logs->back(), currentGame.logs->size(),
                           connection ? connection->connectedIP() : std::string());
    JSONNode parameters = JSONNode::array();
    for (auto& [name, value] : form) parameters.append(HTTPPOSTParam::createParam(name, value));
    scene->doHTTPRequest(
        GameApplication::boot.url_postgamelog, parameters,
        [](const std::string& reply) {
            // Several uploads can be under way before the first answer arrives; once the log has
            // an id, later answers leave it alone.
            if (currentGame.named()) return;
            auto parsed = JSONNode::parse(reply);
            if (!parsed || !parsed.node().isObject()) return;
            std::string id = parsed.node().getString("gamelogid");
            if (id.empty()) return;
            currentGame.id = id;
            Debug::LogError("set currentGame.id: " + id);
        },
        nullptr, false);
}

std::optional<std::int64_t> GamesLogs::millisOf(const std::string& text) {
    // yyyy-MM-dd HH:mm:ss.fff
    int y, mo, d, h, mi, s, ms;
    // The length is tested first, which keeps the fixed positions after it inside the text.
    if (text.size() != 23 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.')
        return std::nullopt;
    if (!digits(text, 0, 4, y) || !digits(text, 5, 2, mo) || !digits(text, 8, 2, d) || !digits(text, 11, 2, h) ||
        !digits(text, 14, 2, mi) || !digits(text, 17, 2, s) || !digits(text, 20, 3, ms))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    std::int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    return days * MS_PER_DAY + ((h * 60 + mi) * 60 + s) * 1000LL + ms;
}

std::string GamesLogs::formatTime(std::int64_t millis) {
    // Rounds towards the earlier day, so the rest of the day is never negative. For -1 ms, days is
    // -1 and rest 86399999, which prints as 1969-12-31 23:59:59.999; plain division would give day
    // 0 and a negative time.
    std::int64_t days = millis >= 0 ? millis / MS_PER_DAY : (millis - MS_PER_DAY + 1) / MS_PER_DAY;
    std::int64_t rest = millis - days * MS_PER_DAY;
    // civil_from_days
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365, so the last day of a leap year does not
    // spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months run from March as 0. Day 0 gives doy 306 and mp 10, hence d 1 and m 1, and the year
    // goes up by one because January closes the March-based year.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", y, m, d, rest / 3'600'000, rest / 60'000 % 60,
                       rest / 1000 % 60, rest % 1000);
}

std::optional<std::int64_t> GamesLogs::getDuration(const GameLog& first, const GameLog& event) {
    auto a = millisOf(first.timeInFormat), b = millisOf(event.timeInFormat);
    if (!a || !b) return std::nullopt;
    // Signed: an event stamped before the first one gives a negative duration, which both text
    // functions print with a minus.
    return *b - *a;
}

std::string GamesLogs::durationToString(std::int64_t millis) {
    // Whole minutes: a log longer than an hour shows 62:5, not the minutes of its last hour.
    std::int64_t seconds = millis / 1000;
    // The sign is taken after cutting to whole seconds, so -500 ms prints "0:0" and -5000 ms
    // prints "-0:5".
    std::string sign = seconds < 0 ? "-" : "";
    if (seconds < 0) seconds = -seconds;
    return fmt::format("{}{}:{}", sign, seconds / 60, seconds % 60);
}

std::string GamesLogs::durationText(std::int64_t millis) {
    std::string sign = millis < 0 ? "-" : "";
    if (millis < 0) millis = -millis;
    // For 90061500 ms this gives 1 day and a rest of 3661500 ms, printed as "1.01:01:01.5000000".
    std::int64_t days = millis / MS_PER_DAY, rest = millis % MS_PER_DAY;
    std::string text = sign;
    if (days > 0) text += fmt::format("{}.", days);
    text += fmt::format("{:02}:{:02}:{:02}", rest / 3'600'000, rest / 60'000 % 60, rest / 1000 % 60);
    // Ticks of 100 ns: the seven fraction digits of the service's own duration text.
    if (rest % 1000) text += fmt::format(".{:07}", (rest % 1000) * 10'000);
    return text;
}

void GamesLogs::reset() {
    currentGame = GameLogs{};
    gameslogs.clear();
    IN_REPLAY_MODE = false;
}
