#pragma once
// The leaderboard panel of the tab hub ("leaderBoard"): the hub hands it the address of the board a tab shows,
// and it lists that board's players, best first. The first three places wear medals, or, on this edition's hero
// board at its third tab, stand on the podium above the list with their prizes ("gtcaothu": texts separated by
// ";"). Each load first empties the list; a reply for an address other than the last one asked for is dropped,
// so a slow tab cannot overwrite the tab shown after it.
#include <array>
#include <string>

#include "commerce/RowPictures.h"
#include "commerce/board/LeaderBoardItems.h"
#include "engine/Ref.h"
#include "hub/HubPanel.h"
#include "ui/ListView.h"

namespace engine {
class Image;
}

class LeaderBoard : public HubPanel {
  public:
    // The prize texts of the podium, from the boot configuration; empty until then.
    static inline std::string presents;
    static constexpr const char* UNDEFINED = "undefined";
    static constexpr int PODIUM_TAB = 2;
    // Names and scores of the medal rows.
    static constexpr engine::Colour MEDAL_TEXT = engine::Colour::rgba(255, 240, 0, 255);

    struct Row {
        LeaderBoardItems item;
        int rank = 0;
    };

    static LeaderBoard& make(engine::Node& panel);
    // The prize of podium place i (from 0); past the last text, the first.
    static std::string getPresent(int i);

    void getLeaderBoard(const std::string& url) override;
    // Fills the board from a reply body: a JSON array, best first.
    void fill(const std::string& body);
    // Whether the first three places stand on the podium now.
    bool podiumApplies() const;
    const std::string& requested() const { return requested_; }

    // The medals of places 1, 2 and 3.
    std::array<std::string, 3> listTopRank{"medal_1", "medal_2", "medal_3"};
    engine::Ref<engine::Node> TOP3;
    engine::Ref<ui::ListOf<Row>> ListView;

  private:
    void bindRow(engine::Node& row, const Row& value);
    void showPodiumPlace(int i, const LeaderBoardItems& item);
    void showPicture(const std::string& url, engine::Image* image);
    void placeList(bool belowPodium);

    std::string requested_;
    RowPictures pictures_;
    std::array<std::string, 3> podium_;  // the picture address of each podium place
};
