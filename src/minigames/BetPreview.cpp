/*
 * Builds preview scenes by running a base hub scene's builder and then handing its panels constant
 * JSON texts in place of web replies. Each scene goes through add(), whose fill step finds the
 * built panels with panel(). Filling has to come before the panels start: the fill() of BongDaLive
 * and BongDaHistory marks the panel as loaded, so its start() then sends no request. A tab other
 * than the first is chosen later by a ChooseTab node, once the hub is running.
 */
#include "minigames/BetPreview.h"

#include <string>

#include "app/records/TabRequest.h"
#include "app/scene/SuperScene.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/InputField.h"
#include "hub/STabsScene.h"
#include "minigames/football/BongDaHistory.h"
#include "minigames/football/BongDaLive.h"
#include "minigames/football/BongDaTop.h"
#include "minigames/lottery/BetControl.h"
#include "minigames/lottery/CTCaoThuXS.h"
#include "minigames/lottery/ResultControl.h"

namespace {

// Saturday 19 December 2026, 19:30 UTC, and the days around it, as the football service writes times.
std::string at(long long dayOffset, int hour, int minute) {
    // The base second is 19:30 UTC on day 0, so at(0, 11, 0) goes back 8 hours 30 minutes, or
    // 30600 seconds, to 1797678000; times 1000 gives milliseconds. The LL suffix keeps that
    // product in 64 bits.
    const long long ms = (1797708600LL + dayOffset * 86400 + (hour - 19) * 3600 + (minute - 30) * 60) * 1000;
    return "/Date(" + std::to_string(ms) + "+0700)/";
}

const std::string MATCHES = R"([
 {"Id":501,"De":"Hà Nội FC - Hải Phòng","T":")" +
                            at(0, 11, 0) + R"(","W":1.85,"D":3.2,"L":2.1,"R":0},
 {"Id":502,"De":"Sông Lam Nghệ An - Thép Xanh Nam Định","T":")" +
                            at(0, 12, 15) + R"(","W":2.05,"D":3,"L":1.9,"R":0},
 {"Id":503,"De":"Hoàng Anh Gia Lai - Becamex Bình Dương","T":")" +
                            at(0, 13, 0) + R"(","W":2.4,"D":3.1,"L":1.65,"R":0},
 {"Id":498,"De":"Thể Công - Quảng Nam","T":")" +
                            at(-1, 12, 0) + R"(","W":1.7,"D":3.4,"L":2.5,"R":1},
 {"Id":497,"De":"SHB Đà Nẵng - Công An Hà Nội","T":")" +
                            at(-1, 11, 0) + R"(","W":2.9,"D":3.1,"L":1.5,"R":3},
 {"Id":496,"De":"Bình Định - Thanh Hóa","T":")" +
                            at(-2, 11, 0) + R"(","W":2,"D":3,"L":2,"R":2}
])";

// Ids, names, times and odds repeat those of MATCHES, so change them together: the bet on 498 has
// BV "1.7", which is that match's W. BV is text here, while the match odds are numbers.
const std::string BETS = R"([
 {"Id":498,"De":"Thể Công - Quảng Nam","T":")" +
                         at(-1, 12, 0) + R"(","R":1,"B":"Thể Công thắng","BV":"1.7","AG":15000},
 {"Id":497,"De":"SHB Đà Nẵng - Công An Hà Nội","T":")" +
                         at(-1, 11, 0) + R"(","R":3,"B":"Hòa","BV":"3.1","AG":2000},
 {"Id":501,"De":"Hà Nội FC - Hải Phòng","T":")" +
                         at(0, 11, 0) + R"(","R":0,"B":"Hải Phòng thắng","BV":"2.1","AG":50000}
])";

const std::string FOOTBALL_WINNERS = R"([
 {"U":"minhquan","M":"Thể Công - Quảng Nam","T":")" +
                                     at(-1, 12, 0) + R"(","AV":3,"AG":2500000},
 {"U":"fb.1029384756","M":"SHB Đà Nẵng - Công An Hà Nội","T":")" +
                                     at(-1, 11, 0) + R"(","AV":0,"AG":1320000},
 {"U":"thuha_99","M":"Bình Định - Thanh Hóa","T":")" +
                                     at(-2, 11, 0) + R"(","AV":7,"AG":960000},
 {"U":"baoanh","M":"Thể Công - Quảng Nam","T":")" +
                                     at(-1, 12, 0) + R"(","AV":1,"AG":450000}
])";

// KQ joins 27 numbers with semicolons: ten of five digits, ten of four, three of three and four of
// two. As text they keep leading zeros, as in 04478 and 06.
const std::string RESULT =
    R"({"D":"18/12/2026","KQ":"58213;90417;33805;17262;62139;04478;81553;27390;45921;09314;7721;3054;8890;1267;4418;9023;6675;1134;2580;7749;604;218;953;17;82;45;06"})";

const std::string LOTTERY_HISTORY = R"([
 {"T":3.5,"N":"7","AG":1500},{"T":75,"N":"39","AG":10000},{"T":3.5,"N":"21","AG":50000},
 {"T":3.5,"N":"88","AG":2000},{"T":75,"N":"06","AG":25000}
])";

// N is a player's name and T a plain date here, while in LOTTERY_HISTORY N is the number bet on
// and T the bet's kind.
const std::string LOTTERY_WINNERS = R"([
 {"N":"lananh","AG":2500000,"T":"18/12/2026"},{"N":"quocbao","AG":875000,"T":"18/12/2026"},
 {"N":"thuha","AG":350000,"T":"17/12/2026"},{"N":"minhtri","AG":175000,"T":"17/12/2026"},
 {"N":"ducanh","AG":35000,"T":"16/12/2026"}
])";

template <class Panel>
Panel* panel() {
    // The hub's panels are hidden until their tab is chosen.
    auto all = engine::Node::findAllComponents<Panel>(true);
    // Null when the scene holds no such panel, which the fill functions test before use.
    return all.empty() ? nullptr : all.front();
}

// Chooses a tab once the hub has started, as a click on it would (the football hub always opens on its first).
class ChooseTab : public engine::Behaviour {
  public:
    int position = 0;
    void update() override {
        if (auto* hub = dynamic_cast<STabsScene*>(SuperScene::instance())) hub->selectTab(position);
        // Goes after a single update, whether or not a hub was found, so that it cannot override a
        // tab chosen later.
        node().destroy();
    }
};

// A hub preview of `base` opened on tab `position`, with `fill` run on its panels before they start.
template <class Fill>
void add(const std::string& name, const std::string& base, int position, Fill fill) {
    // Everything is captured by copy, because the lambda runs when the scene is built, long after
    // the references passed to add() have ended. The base builder is also looked up only then.
    engine::Scenes::add(name, [base, position, fill] {
        if (auto build = engine::Scenes::builder(base)) build();
        TabRequest::currentTabPos = position;
        fill();
        if (position > 0) engine::Node::create("ChooseTab").add<ChooseTab>().position = position;
    });
}

void fillLive() {
    if (auto* live = panel<BongDaLive>()) live->fill(MATCHES);
}

}  // namespace

void BetPreview::registerScenes() {
    add("preview-hub-bongda-live", "preview-hub-bongda", 0, fillLive);
    add("preview-hub-bongda-bet", "preview-hub-bongda", 0, [] {
        auto* live = panel<BongDaLive>();
        if (!live) return;
        live->fill(MATCHES);
        // Row 0 is match 501 and choice 1 its W of 1.85. The matches must be filled first, since
        // choose() ignores a row past the end.
        live->choose(0, 1);
        if (live->InputField) live->InputField->setText("1000");
        // Called directly, so the win shown and the amount to send follow the 1000 without relying
        // on setText() to raise the change event.
        live->updateAGwin();
    });
    add("preview-hub-bongda-history", "preview-hub-bongda", 1, [] {
        // The football hub opens on its first tab before ChooseTab acts, so the live list is
        // filled here too and does not fetch.
        fillLive();
        if (auto* history = panel<BongDaHistory>()) history->fill(BETS);
    });
    add("preview-hub-bongda-top", "preview-hub-bongda", 2, [] {
        fillLive();
        if (auto* top = panel<BongDaTop>()) top->fill(FOOTBALL_WINNERS);
    });
    add("preview-hub-xoso-result", "preview-hub-xoso", 0, [] {
        if (auto* board = panel<ResultControl>()) board->fill(RESULT);
    });
    add("preview-hub-xoso-bet", "preview-hub-xoso", 1, [] {
        if (auto* bets = panel<BetControl>()) bets->fill(LOTTERY_HISTORY);
    });
    add("preview-hub-xoso-top", "preview-hub-xoso", 2, [] {
        if (auto* top = panel<CTCaoThuXS>()) top->fill(LOTTERY_WINNERS);
    });
}
