#pragma once
// What the betting tables' scenes offer the seats: the banner that asks the user to act (shown on the user's
// turn, gone once the user's seat acts), and the same banner naming the best hand at the end of a Poker hand. A
// scene shows one banner at a time; an empty text shows none. Xi To's pick request stands in the same place.
#include <string>

class IPokerSceneLiked {
  public:
    virtual ~IPokerSceneLiked() = default;
    virtual void showOnTurnRequest(const std::string& text) = 0;
    // The banner goes, and the raise slider with it.
    virtual void removeOnTurnRequest() = 0;
    virtual void showBestHand(const std::string& text) = 0;
    virtual void removeBestHand() = 0;
    // Xi To's "pick a card" request; the other tables have none.
    virtual void removeStartGameRequest() {}
};
