#pragma once
// Writing a mail: a receiver and a text, sent as "15" with "T" 7. It is the compose tab of the editions that have
// one ("mail_Compose") and, in the others, the part "panelComposeMail" of an inbox, which its close button hides.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class InputField;
class Node;
class Text;
}  // namespace engine

class CTComposeMail : public engine::Behaviour {
  public:
    static constexpr const char* PART = "panelComposeMail";
    // The compose form under `parent`; with `close` it has a button that runs it (the inbox's part hides itself).
    static CTComposeMail& make(engine::Node& parent, std::function<void()> close = {});

    void start() override;
    // The send button: both fields filled sends, else the "fill in everything" dialog.
    void send();
    static void sendMail(const std::string& receiver, const std::string& content);

    engine::Ref<engine::InputField> EdtReceiver, EdtContent;
    engine::Ref<engine::Text> TSend;
    engine::Ref<engine::Button> BtnSend;
};
