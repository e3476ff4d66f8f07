/*
 * Shows the biggest football winners of a month or a week, with a button that switches between the
 * two. start() works out both addresses for the running edition and loads the month; select()
 * loads the other list and renames the button. Each load empties `winners` first, and the reply
 * fills it again through the list's change notice. Pictures arrive separately: showRow() asks for
 * each address once, and a loaded picture refreshes the list so that the rows pick it up.
 */
#include "minigames/football/BongDaTop.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "minigames/BetPanels.h"
#include "table/seats/SeatAvatar.h"

namespace {

using BetPanels::Column;

constexpr float ROW_WIDTH = 1160;
// Left edge and width of each column: MATCH runs from 425 to 765, and DATE starts 10 further on.
// The last, AGWIN, ends at 1150, inside the row's 1160.
constexpr Column STT{10, 70}, PICTURE{90, 64}, PLAYER{165, 250}, MATCH{425, 340}, DATE{775, 100}, AGWIN{885, 265};
constexpr const char* NO_PICTURE = "avatar_default";

void buildRow(engine::Node& row) {
    row.add<engine::Image>().setSprite("bet_row_winner");
    engine::Node& cols = ui::node(row, "Columns", {.size = {ROW_WIDTH, BongDaTop::ROW_HEIGHT}});
    const float h = BongDaTop::ROW_HEIGHT - 8;
    ui::label(cols, "stt", STT.place(h), "", ui::type::HEADING.withColour(ui::palette::GOLD));
    ui::image(cols, "Image", PICTURE.place(h - 4), NO_PICTURE);
    // A long name shows what fits on its row; a match of long team names takes two rows of its column.
    ui::label(cols, "name", PLAYER.place(h), "", ui::type::BODY.withAlign(engine::TextAlign::Left))
        .setWrap(true)
        .setMaxLines(1);
    ui::label(cols, "match", MATCH.place(h), "", ui::type::BODY.withColour(ui::palette::DIM).withSize(21))
        .setWrap(true)
        .setMaxLines(2);
    ui::label(cols, "date", DATE.place(h), "", ui::type::BODY.withColour(ui::palette::DIM));
    ui::label(cols, "agwin", AGWIN.place(h), "",
              ui::type::HEADING.withSize(26).withColour(ui::palette::GOLD).withAlign(engine::TextAlign::Right));
}

}  // namespace

// The first address is the month's list and the second the week's, the order in which start()
// stores them and select() reads them. An edition without top lists gets two empty strings, which
// getData() takes as nothing to load.
std::pair<std::string, std::string> BongDaTop::addresses(GameApp edition) {
    // The top lists stand on the host of the edition's football list.
    const std::string list = GameApplication::address(edition, &Edition::url_link_bongda);
    const std::string_view listPath = Edition::of(edition).url_link_bongda.path;
    // Cuts the path off by its length, without comparing the text: an address of 40 characters
    // with a path of 15 leaves the first 25. This relies on the path standing at the end of the
    // address.
    const std::string host = list.size() >= listPath.size() ? list.substr(0, list.size() - listPath.size()) : "";
    switch (edition) {
        case GameApp::Sablon:
            return {host + "/ServiceGame/Football.aspx?type=3", host + "/ServiceGame/Football.aspx?type=2"};
        case GameApp::GKR:
        case GameApp::GWispa:
            return {host + "/Football.aspx?type=3", host + "/Football.aspx?type=2"};
        default:
            return {};
    }
}

BongDaTop& BongDaTop::make(engine::Node& panel) {
    auto& self = panel.add<BongDaTop>();
    engine::Node& content = ui::node(panel, "Content", ui::Place::fill());
    const float headingHeight = 44, barHeight = 64;
    // Starts with the month's caption, matching the list that start() loads.
    self.bselect =
        &ui::button(content, "bselect", {.anchor = {1, 1}, .position = {-110, -barHeight / 2}, .size = {200, 56}},
                    "btn_blue", Football::MONTH,
                    [&self] {
                        SoundManager::playButtonClicked();
                        self.select();
                    })
             .node();
    ui::label(content, "Caption", {.anchor = {0, 1}, .position = {260, -barHeight / 2}, .size = {480, 40}},
              "Những người thắng lớn nhất",
              ui::type::HEADING.withColour(ui::palette::GOLD).withAlign(engine::TextAlign::Left));
    self.Header = &BetPanels::heading(
        content,
        {.anchor = {0.5f, 1}, .position = {0, -barHeight - headingHeight / 2}, .size = {ROW_WIDTH, headingHeight}},
        {{"#", STT},
         {"Người chơi", {PLAYER.x - 40, PLAYER.width}},
         {"Trận đấu", MATCH},
         {"Ngày", DATE},
         {"Thắng", AGWIN}});
    // The bar and heading take 64 + 44 and the gap 8, so the list is 116 shorter than the panel
    // and sits 58 lower, half of that.
    self.list = &BetPanels::list(content, "itemList",
                                 {.anchor = {0.5f, 0},
                                  .position = {0, -(barHeight + headingHeight) / 2 - 4},
                                  .size = {ROW_WIDTH, -barHeight - headingHeight - 8},
                                  .stretchTo = engine::Vec2{0.5f, 1}},
                                 ROW_HEIGHT, buildRow);
    self.list->setSpacing(4);
    self.itemList = &self.list->node();
    self.Content = &content;
    self.own(show<TopWinner>(self.winners, *self.list, [&self](engine::Node& row, const TopWinner& w, std::size_t i) {
        self.showRow(row, w, i);
    }));
    return self;
}

void BongDaTop::showRow(engine::Node& row, const TopWinner& w, std::size_t i) {
    engine::Node& cols = *row.findChild("Columns");
    BetPanels::setText(cols, "stt", std::to_string(i + 1));
    BetPanels::setText(cols, "date", Football::timeText(w.t, false));
    BetPanels::setOutsideText(cols, "match", w.m);
    BetPanels::setOutsideText(cols, "name", w.u);
    BetPanels::setText(cols, "agwin", BetPanels::goldText(w.ag));
    auto* image = cols.findChild("Image")->get<engine::Image>();
    const std::string url = Football::avatarAddress(w);
    auto known = pictures_.find(url);
    // The default picture is set explicitly, or a reused row would keep the picture of the winner
    // it showed before.
    image->setSprite(known != pictures_.end() ? known->second : NO_PICTURE);
    // The order of the tests matters: an empty address is turned away before it can enter asked_,
    // and insert() reports false for an address already requested. Two rows of one player
    // therefore cause one load, and a failed one is not repeated on every binding.
    if (known != pictures_.end() || url.empty() || !asked_.insert(url).second) return;
    SeatAvatar::load(*this, url, [this, url](const std::string& sprite) {
        // Stored by address, not put into the row, because the row may show another winner by the
        // time the picture arrives.
        pictures_[url] = sprite;
        if (list) list->refresh();
    });
}

void BongDaTop::start() {
    if (loaded_) return;
    loaded_ = true;
    std::tie(url1, url2) = addresses(GameApplication::gameApp);
    getData(url1);
}

void BongDaTop::getData(const std::string& url) {
    // Clears the old period's rows at once, so they are not shown under the new caption during the
    // wait or when there is no address.
    winners.clear();
    if (url.empty()) return;
    BetPanels::fetch(url, [this](const std::string& body) { onWinners(body); });
}

void BongDaTop::onWinners(const std::string& body) {
    winners.replace(Football::parseWinners(body));
}

void BongDaTop::select(int period) {
    // Periods are 1 for the month and 2 for the week; other values change neither the list nor the
    // caption.
    if (period != 1 && period != 2) return;
    getData(period == 2 ? url2 : url1);
    if (bselect) BetPanels::setText(*bselect, "Text", period == 2 ? Football::WEEK : Football::MONTH);
}

void BongDaTop::select() {
    // Alternates between the two periods: 1 % 2 + 1 is 2, and 2 % 2 + 1 is 1.
    selected = selected % 2 + 1;
    select(selected);
}
