#pragma once
// The current table game as the application shell sees it: the shell (session handlers, service router, scene
// base) reaches the table core, which sits above it, only through these operations. The table layer's Game
// implements them.
class GameModel {
  public:
    virtual ~GameModel() = default;
    // Takes the user from the table scene back to the lobby (the notice, gold and dialog rules of the table).
    virtual void leaveTable() = 0;
    // Clears the table's seats and cards and loads the lobby; only while the table scene is active.
    virtual void backToLobby() = 0;
    // The common step of a reconnection (cards, count-downs and hands cleared), then the game's own.
    virtual void onReconnection() = 0;
    // The stake of the current table.
    virtual int currentStake() const = 0;
    // Whether the user has a seat at this table.
    virtual bool hasThisPlayer() const = 0;
    // The table's state as its value (WAITING 0, PLAYING 1, VIEWING 2, MUABANCUA 3), which decides the table
    // messages that may be sent; -1 for a model that keeps no state, where every message may be sent.
    virtual int tableState() const { return -1; }
    // Games that start hands without a ready step (Poker, Lieng, 9K, Xoc Dia).
    virtual bool isAutoReadyGame() const { return false; }
    // A reconnection loads the table scene again on a new model instead of rebuilding this one (the games without
    // a ready step, and Mau Binh).
    virtual bool startsAnewOnReconnection() const { return isAutoReadyGame(); }
};
