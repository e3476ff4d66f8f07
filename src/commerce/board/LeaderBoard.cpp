/*
 * Loads a ranking over HTTP and shows it as a recycled list, with an optional podium above. make
 * builds the nodes once; getLeaderBoard then remembers the address, and its reply goes through
 * decodeReply to fill, which ranks the entries by their order in the array and sends each to the
 * podium or to the list. Binding a row or a podium place asks RowPictures for a sprite, and a
 * picture that arrives later updates both. requested_ and podium_ tie late replies and late
 * pictures to what is on show.
 */
#include "commerce/board/LeaderBoard.h"

#include "app/Edition.h"
#include "app/GameApplication.h"
#include "app/records/TabRequest.h"
#include "app/scene/SuperScene.h"
#include "base/Debug.h"
#include "commerce/ShadedDialog.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "hub/STabsScene.h"
#include "json/JSONNode.h"
#include "ui/Build.h"

namespace {

using engine::TextAlign;

constexpr float ROW_HEIGHT = 64;
constexpr float PODIUM_HEIGHT = 250;
constexpr const char* NO_PICTURE = RowPictures::STAND_IN;

// The podium's places left to right: second, first, third; the first stands highest.
struct Place {
    int place;
    float x, rise;
};
// rise is added to a base height of 40 in buildPodium, so the groups sit at 40, 74 and 26.
constexpr Place PLACES[] = {{2, -300, 0}, {1, 0, 34}, {3, 300, -14}};

// Each row gets both a medal and a number at the same spot; bindRow shows one of them.
void buildRow(engine::Node& row) {
    ui::image(row, "Back", ui::Place::fill(2), "board_row");
    ui::image(row, "ImageRank", {.anchor = {0, 0.5f}, .position = {70, 0}, .size = {52, 56}}, "medal_1");
    ui::label(row, "rannk", {.anchor = {0, 0.5f}, .position = {70, 0}, .size = {100, 36}}, "", ui::type::HEADING);
    // A player's picture is square: it shows as the circle inside its place, as the user's own does.
    ui::image(row, "avatar", {.anchor = {0, 0.5f}, .position = {170, 0}, .size = {52, 52}}, NO_PICTURE).setRound(true);
    ui::label(row, "playerName", {.anchor = {0, 0.5f}, .position = {470, 0}, .size = {520, 36}}, "",
              ui::type::BODY.withAlign(TextAlign::Left));
    ui::label(row, "point", {.anchor = {1, 0.5f}, .position = {-180, 0}, .size = {300, 36}}, "",
              ui::type::BODY.withColour(ui::palette::GOLD).withAlign(TextAlign::Right));
}

void buildPodium(engine::Node& parent) {
    engine::Node& top3 = ui::node(
        parent, "TOP3", {.anchor = {0.5f, 1}, .position = {0, -PODIUM_HEIGHT / 2}, .size = {960, PODIUM_HEIGHT}});
    ui::image(top3, "Stand", {.anchor = {0.5f, 0}, .position = {0, 46}, .size = {960, 92}}, "board_podium");
    for (const Place& p : PLACES) {
        engine::Node& group = ui::node(top3, "Top" + std::to_string(p.place),
                                       {.anchor = {0.5f, 0.5f}, .position = {p.x, 40 + p.rise}, .size = {280, 200}});
        ui::image(group, "Frame", {.anchor = {0.5f, 1}, .position = {0, -50}, .size = {104, 104}},
                  "board_podium_frame_" + std::to_string(p.place));
        ui::image(group, "Avatar", {.anchor = {0.5f, 1}, .position = {0, -50}, .size = {84, 84}}, NO_PICTURE)
            .setRound(true);
        ui::image(group, "Medal", {.anchor = {0.5f, 1}, .position = {46, -88}, .size = {40, 44}},
                  "medal_" + std::to_string(p.place));
        ui::label(group, "Name", {.anchor = {0.5f, 0}, .position = {0, 72}, .size = {270, 32}}, "",
                  ui::type::BODY.withColour(ui::palette::CREAM));
        ui::label(group, "Present", {.anchor = {0.5f, 0}, .position = {0, 40}, .size = {270, 28}}, "",
                  ui::type::CAPTION.withColour(ui::palette::GOLD));
    }
    // Hidden until fill meets a top-three entry while podiumApplies holds.
    top3.setActive(false);
}

engine::Text* textOf(engine::Node& parent, const char* child) {
    engine::Node* n = parent.findChild(child);
    return n ? n->get<engine::Text>() : nullptr;
}

}  // namespace

LeaderBoard& LeaderBoard::make(engine::Node& panel) {
    auto& self = panel.add<LeaderBoard>();
    buildPodium(panel);
    self.TOP3 = panel.findChild("TOP3");
    engine::Node& rows = ui::node(panel, "ListView", ui::Place::fill());
    auto& list = rows.add<ui::ListOf<Row>>();
    list.setRowBuilder(buildRow).setRowSize({0, ROW_HEIGHT}).setSpacing(6);
    list.setRowBinder([&self](engine::Node& row, const Row& value) { self.bindRow(row, value); });
    self.ListView = &list;
    self.placeList(false);
    return self;
}

// With "a;b;c", place 1 gives "b" while places 3 and -1 give "a". split returns at least one
// piece, so pieces[0] exists.
std::string LeaderBoard::getPresent(int i) {
    if (presents.empty()) return UNDEFINED;
    const std::vector<std::string> pieces = ShadedDialog::split(presents);
    return i >= 0 && i < static_cast<int>(pieces.size()) ? pieces[static_cast<std::size_t>(i)] : pieces[0];
}

void LeaderBoard::getLeaderBoard(const std::string& url) {
    // Stored before the empty check: asking for no board still makes a reply on its way for the
    // previous one fail the comparison below.
    requested_ = url;
    if (url.empty()) return;
    SuperScene* scene = SuperScene::instance();
    if (!scene) return;
    // The reply can come after the panel is gone, so the callback holds a Ref and tests it before
    // any use.
    engine::Ref<LeaderBoard> self(this);
    scene->doHTTPRequest(
        url,
        [self, url](const std::string& body) {
            if (!self) return;
            if (url != self->requested_) {
                Debug::Log("leaderboard: a late reply for another board is dropped");
                return;
            }
            self->fill(SuperScene::decodeReply(body).value_or(body));
        },
        [] {}, true);
}

bool LeaderBoard::podiumApplies() const {
    return GameApplication::gameApp == GameApp::Sablon && dynamic_cast<STabsScene*>(SuperScene::instance()) &&
           TabRequest::tabsType == STabType::HEROBOARD && TabRequest::currentTabPos == PODIUM_TAB && TOP3;
}

void LeaderBoard::fill(const std::string& body) {
    if (!ListView) return;
    // Emptied before any check, so an empty body, broken JSON or a reply that is no array leaves
    // no rows of the previous board.
    ListView->setData({});
    Debug::Log("string result ==> " + body);
    if (body.empty()) return;
    JSONParseResult parsed = JSONNode::parse(body);
    if (!parsed || !parsed.node().isArray()) return;
    const bool podium = podiumApplies();
    std::vector<Row> rows;
    int rank = 0;
    for (JSONNode& entry : parsed.node().items()) {
        ++rank;
        // An entry that is no object still takes its rank, with blank fields, so the places after
        // it do not shift.
        LeaderBoardItems item = entry.isObject() ? LeaderBoardItems(entry) : LeaderBoardItems();
        if (rank <= 3 && podium) {
            TOP3->setActive(true);
            showPodiumPlace(rank - 1, item);
            continue;
        }
        // Ranks 1 to 3 go into the list here, so a podium left from another board is put away.
        if (rank <= 3 && TOP3) TOP3->setActive(false);
        rows.push_back({std::move(item), rank});
    }
    // Placed after the loop, when TOP3 has its final state; with the podium in use the list starts
    // at rank 4.
    placeList(TOP3 && TOP3->activeSelf());
    ListView->setData(std::move(rows));
}

void LeaderBoard::placeList(bool belowPodium) {
    if (!ListView) return;
    engine::Transform& t = ListView->node().transform();
    t.setAnchors({0, 0}, {1, 1});
    t.setPivot({0.5f, 0.5f});
    // The anchors stretch the list over its parent, so size and position are offsets. Below the
    // podium top is 250: the height shrinks by 260 and the centre moves down 125, leaving 255 free
    // above and 5 below. Without it, 5 stay free at each end.
    const float top = belowPodium ? PODIUM_HEIGHT : 0;
    t.setSizeDelta({-40, -top - 10});
    t.setAnchoredPosition({0, -top / 2});
}

void LeaderBoard::showPodiumPlace(int i, const LeaderBoardItems& item) {
    engine::Node* group = TOP3 ? TOP3->findChild("Top" + std::to_string(i + 1)) : nullptr;
    if (!group) return;
    // The address is stored in podium_ before the picture is asked for, since showPicture's
    // callback finds the places to update by comparing against it.
    if (engine::Node* avatar = group->findChild("Avatar"))
        showPicture(podium_[static_cast<std::size_t>(i)] = item.podiumAvatarAddress(), avatar->get<engine::Image>());
    if (engine::Text* name = textOf(*group, "Name")) name->setText(engine::Markup::escape(item.name));
    if (engine::Text* present = textOf(*group, "Present")) present->setText(engine::Markup::escape(getPresent(i)));
}

// Rows are reused, so each setting is written for both cases: a row that had a medal must lose it
// when bound to rank 4. fill counts ranks from 1, which keeps rank - 1 a valid medal index.
void LeaderBoard::bindRow(engine::Node& row, const Row& value) {
    value.item.setView(row, value.rank);
    const bool medal = value.rank <= 3;
    if (engine::Node* rankImage = row.findChild("ImageRank")) {
        rankImage->setActive(medal);
        if (medal)
            if (auto* image = rankImage->get<engine::Image>())
                image->setSprite(listTopRank[static_cast<std::size_t>(value.rank - 1)]);
    }
    if (engine::Node* number = row.findChild("rannk")) number->setActive(!medal);
    if (engine::Text* name = textOf(row, "playerName")) name->setColour(medal ? MEDAL_TEXT : ui::type::BODY.colour);
    if (engine::Text* point = textOf(row, "point")) point->setColour(medal ? MEDAL_TEXT : ui::palette::GOLD);
    if (engine::Node* avatar = row.findChild("avatar"))
        showPicture(value.item.avatarAddress(), avatar->get<engine::Image>());
}

void LeaderBoard::showPicture(const std::string& url, engine::Image* image) {
    if (!image) return;
    // RowPictures keeps the callback of the first request for an address only. It therefore
    // refreshes the whole list and checks each podium place, not just the image that asked: if two
    // places share one address, both change.
    image->setSprite(pictures_.spriteFor(*this, url, [this](const std::string& arrived, const std::string& sprite) {
        if (ListView) ListView->refresh();
        for (std::size_t i = 0; i < podium_.size(); ++i)
            if (podium_[i] == arrived && TOP3)
                if (engine::Node* avatar = TOP3->findChild("Top" + std::to_string(i + 1) + "/Avatar"))
                    if (auto* picture = avatar->get<engine::Image>()) picture->setSprite(sprite);
    }));
}
