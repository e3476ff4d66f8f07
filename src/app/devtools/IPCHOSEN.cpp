/*
 * choseIP copies the typed texts into static strings, which outlast the form, and logs them; an
 * unset field gives an empty string.
 */
#include "app/devtools/IPCHOSEN.h"

#include "base/Debug.h"
#include "engine/widgets/InputField.h"

void IPCHOSEN::choseIP() {
    IP = iptext ? iptext->text() : std::string();
    OPE = opetext ? opetext->text() : std::string();
    GAMEID = gameIdText ? gameIdText->text() : std::string();
    Debug::Log("IP: " + IP);
    Debug::Log("OPE: " + OPE);
    Debug::Log("GAMEID: " + GAMEID);
}
