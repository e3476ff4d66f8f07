#pragma once
// The lottery's rules ("xs_Intro"): one text of the text tables, set when the tab is first shown.
#include "hub/HubPanel.h"

class CTIntroXoSo : public HubPanel {
  public:
    static constexpr const char* NAME = "xs_Intro";

    static CTIntroXoSo& make(engine::Node& panel);
    void start() override;
};
