#pragma once
// A developer form that records a server address, an operator id and a game id typed by a tester. Built only
// with FERRO_DEV_TOOLS; nothing reads what it records.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class InputField;
}

class IPCHOSEN : public engine::Behaviour {
  public:
    static inline std::string IP;
    static inline std::string OPE;
    static inline std::string GAMEID;

    engine::Ref<engine::InputField> iptext, opetext, gameIdText;

    void choseIP();
};
