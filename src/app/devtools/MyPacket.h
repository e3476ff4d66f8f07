#pragma once
// A developer panel that feeds made-up table messages into the table-message router without a server, as if the
// server had sent them on table 9275: a deal, a ready player, a player who sits down, a new table, a Mau Binh
// showdown, a player who leaves and comes back. Nothing goes over the network. Built only with FERRO_DEV_TOOLS.
#include <string>

#include "engine/Behaviour.h"

class JSONNode;

class MyPacket : public engine::Behaviour {
  public:
    static constexpr int TABLE_ID = 9275;
    static constexpr const char* TEST_PLAYER = "tester01";
    static constexpr const char* TEST_ADDRESS = "127.0.0.1";
    // The object that onMoving and endMoving move.
    static constexpr const char* MOVED_OBJECT = "TestBinh";

    void goToGameScene();
    void sendLCTable();
    void sendRTable();
    void sendJTable();
    void sendCTable();
    void swapCard();
    void fsc();
    void ufsc();
    void clearCard();
    void onMoving(float x, float y);
    void endMoving();

    // One table message on the made-up table, routed as a received one.
    static void handle(const JSONNode& message);
    // A player record of the made-up messages.
    static JSONNode player(const std::string& name);
};
