#pragma once
// One seat at the table, keyed by the player's login name: gold, second balance, VIP level, ready flag, avatar
// link and the player flag the server keeps with the seat, and the seat's view (CharacterScript).
//
// This is the least seat the table model and the common table events need: what those events write (name, gold,
// VIP, ready, host, place) and a plain view of it. The seat issue replaces it with the full seat: per-game hand
// state, turn timers, results, chips and effects. Until then the operations below that belong to a hand do only
// what keeps the table's state right.
//
// The player's network address (`sIP`) is kept with the seat because the server sends it, and is never written to
// a log line, the message log or the screen. Names and chat are shown literally (markup escaped). A seat whose
// view is not bound, or gone, changes only its fields.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "table/rules/Card.h"

class CharacterScript;
class Game;

namespace engine {
class Node;
}

class Player : public std::enable_shared_from_this<Player> {
  public:
    Player(std::string name, int ag, int ov, int vip, bool isReady, int ik, std::string avatar, std::string sIP);
    virtual ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    std::string name;
    std::string displayName;
    int ag = 0;
    int ov = 0;
    int vip = 0;
    bool isReady = false;
    int ik = 0;
    std::string avatarLink;
    int D = 0;  // the Xoc Dia banker flag of the table snapshot
    bool boLuot = false;
    // The Ta La discards and eaten cards, emptied on a rejoin.
    std::vector<Card> baidadanh_tala;
    std::vector<Card> baidaan_tala;

    const std::string& sIP() const { return sIP_; }

    // The seat's view: its node on the player layer and its view component.
    engine::Ref<engine::Node> rectTransform;
    engine::Ref<CharacterScript> viewControl;

    virtual bool isThisPlayer() const { return false; }
    bool isHost() const;
    // The name the view shows: the display name when there is one, else the login name.
    const std::string& shownName() const { return displayName.empty() ? name : displayName; }

    // Binds the seat to a view made from the seat template.
    virtual void setTransform(engine::Node& view);
    // Draws the fields on the view: name, gold, VIP, ready mark, host icon.
    virtual void updateView();
    // Loads the avatar link into the view's picture (allowed hosts only, see SeatAvatar).
    virtual void updateAvatar();
    virtual void showHostIcon(bool shown);
    // Moves the view to an anchored position on the player layer, sliding there with the effect.
    virtual void updatePostion(engine::Vec2 position, bool withEffect);
    virtual void stopCountDown();
    // Back to the look of a seat outside a hand.
    virtual void becomeNormal();
    // A chat line (empty type), an animated emoticon ("*e1".."*e12") or a thrown item ("*f0".."*f5") relayed by the
    // server for this seat. A thrown item flies from this seat to the seat named `target`; `sender` is the name
    // the message carried and draws nothing: the seat the server relayed the item for is the one it comes from.
    virtual void chat(const std::string& content, const std::string& type, const std::string& sender,
                      const std::string& target);
    // The seat passed its turn; `next` plays now.
    virtual void boluot(const std::string& next);
    // Gold credited by the server.
    virtual void nhanAGtuServer(int amount);
    // The seat before this one in server order, round from the first to the last; while the user watches, the
    // user's own seat is passed over. None when no other seat qualifies (the user watching alone) or when this
    // seat is not at the table: the walk goes at most once round.
    std::shared_ptr<Player> getPreviousPlayer() const;

    static constexpr float MOVE_SECONDS = 0.3f;
    static constexpr float CHAT_SECONDS = 3.0f;
    static constexpr float THROW_SECONDS = 0.6f;

  protected:
    std::shared_ptr<Game> game() const;

  private:
    std::string sIP_;
};
