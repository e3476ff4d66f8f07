#pragma once
// The money screens: the top-up scene, and the tab hub's panels of card and SMS top-up, gold transfer, the shop's
// card catalogue and its history (and the goods catalogue, which no tab of this edition lists), registered by
// their panel names; and the resending of store receipts the server has not confirmed.
class CommerceScreens {
  public:
    static void registerAll();
};
