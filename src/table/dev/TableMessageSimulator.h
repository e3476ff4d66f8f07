#pragma once
// The table message simulator, a developer tool (built with FERRO_DEV_TOOLS only): each operation makes up one
// table message and hands it to the table router as if the server had sent it, so that the table can be played
// without a server. Several aim at the seat named by the label "TextSelectedPlayer", and the plays and passes move
// that name round the table. Made-up players have fixed names, gold and test-network addresses; the avatar link of
// each is its name.
#include <string>

#include "engine/Behaviour.h"

class TableMessageSimulator : public engine::Behaviour {
  public:
    static constexpr const char* SELECTED_LABEL = "TextSelectedPlayer";

    // The three that build a table take its id; the others address the connection's current table.
    void sendVtable(int tableid);
    void sendStable(int tableid);
    void sendCtable(int tableid);
    void sendLtable();
    void sendRtable();
    void sendJtable();
    // "lc": the given card codes (a JSON array) are the user's hand ("Arr"); the first seat plays first.
    void sendLc(const std::string& cards);
    void sendbm(const std::string& cards);
    void sendDc(const std::string& cards);
    void sendCc();
    // "finish": a result per seat with its gold, result code and remaining cards ("ArrCard").
    void sendFinish();
    // The seat after the one the label names, round the table; empty when the label names no seat.
    std::string nextPlayerName() const;
    std::string selectedPlayer() const;

  private:
    void inject(int tableid, const std::string& text);
    void setSelectedPlayer(const std::string& name);
};
