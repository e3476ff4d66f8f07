#pragma once
// The Xoc Dia betting panel as the table core sees it: present, hidden, in every table scene, and refreshed by
// the common table events whatever the game. The Xoc Dia table derives its panel from this; here the refreshes
// do nothing.
#include "engine/Behaviour.h"

class FunctionsXocDia : public engine::Behaviour {
  public:
    // The banker button.
    virtual void updateLamCai() {}
    // The doors' amounts.
    virtual void getValue() {}
    virtual void changeBackground(int position) {}

    // A full refresh, as after a table snapshot.
    void refresh() {
        updateLamCai();
        getValue();
        changeBackground(0);
    }
};
