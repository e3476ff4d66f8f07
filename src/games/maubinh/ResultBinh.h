#pragma once
// The result popup of a Mau Binh showdown: one row per seat's result line (player, the hand's money, the notes:
// bonus rows, sweeps, ties, the special hand, "Binh lủng"), shown 10 s into the showdown for 3.5 s; its close
// button hides it at any time.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "games/maubinh/ItemResult.h"

namespace engine {
class Node;
}

class ResultBinh : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "Binh/ResultBinh";
    static constexpr const char* ITEM_TEMPLATE = "Binh/pfBinhItem";

    engine::Ref<engine::Node> close;
    engine::Ref<engine::Node> itemList;
    std::string pfBinhItem = ITEM_TEMPLATE;

    void awake() override;

    void init(const std::vector<ItemResult>& list);
    void addItem(const ItemResult& item);
    void closePop();
};
