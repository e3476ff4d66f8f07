#pragma once
// One page of the lobby's paged table screens ("prefabs/TablePage"): six table slots in two rows of three, and the
// tables of the neighbouring pages peeking in at the right (child 6) and left (child 7) edges. An unfilled slot
// shows an empty place.
class PagedTableScreen;

class TablePage {
  public:
    static constexpr const char* TEMPLATE = "prefabs/TablePage";
    static constexpr float SLOT_W = 340, SLOT_H = 205;
    static constexpr const char* EMPTY_SLOT = "lobby_table_empty";
    static constexpr const char* SEAT = "seat_player";
    static constexpr const char* SEAT_WAITING = "seat_waiting";

    static void registerTemplate();
    // The screen's page template and its pictures.
    static void configure(PagedTableScreen& screen);
};
