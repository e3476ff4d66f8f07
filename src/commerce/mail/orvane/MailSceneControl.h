#pragma once
// Edition Orvane's mail scene, a prototype over local sample mail: system mail, player mail and a compose form
// that only logs what would be sent. It asks the server for nothing and none of the shell's start steps run.
#include <string>
#include <vector>

#include "app/scene/SuperScene.h"
#include "commerce/mail/orvane/OVMail.h"
#include "engine/Ref.h"

namespace engine {
class InputField;
class Node;
}  // namespace engine
namespace ui {
class ListView;
}

class MailSceneControl : public SuperScene {
  public:
    static constexpr const char* SCENE = "MailScene";
    static constexpr float ROW_HEIGHT = 84;
    static constexpr std::size_t RECEIVER_LIMIT = 160;
    enum View { COMPOSE = 0, SYSTEM_MAIL = 1, PLAYER_MAIL = 2 };

    // The scene in edition Orvane, and its preview in every developer build ("preview-orvane-mail").
    static void registerScene();

    void start() override;
    void initComponent();
    void showEditMail();
    void hideEditMail();
    void onClickCreateMail();
    void onClickSystemMail();
    void onClickPlayerMail();
    void loadData(const std::vector<OVMail>& list);
    void clearData();
    void actionBtn(const std::string& text);
    void onClickSendMail();
    void onClickExit();

    // The mails shown now.
    const std::vector<OVMail>& shown() const { return shown_; }

    std::vector<OVMail> listMail, listSystemMail, listPlayerMail;
    float Y_MARK = 255;
    engine::Ref<engine::Node> scrollview, content, headerFrom, headerContent, btnSend;
    engine::Ref<engine::InputField> inputTo, inputContent;
    engine::Ref<ui::ListView> rows;
    int CHOOSE_ITEM = COMPOSE;

  private:
    std::vector<OVMail> shown_;
};
