/*
 * Registers scenes that open the real slot screen with a made-up user and a component that plays
 * the server's part. ReeloraScene::spinsSent is the link: PreviewAnswers compares it at each
 * update with the count it last saw, and on a change starts a routine that injects the next
 * answer.
 */
#include "minigames/slots/SlotPreview.h"

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "minigames/slots/BonusControl.h"
#include "minigames/slots/ControlPlay.h"
#include "minigames/slots/SlotsGameScene.h"
#include "minigames/slots/leafFly.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "session/routing/ServiceTransportPacketProcessor.h"

namespace {

// The preview's answers, in turn.
const std::vector<std::string> WIN_FIRST{
    R"({"evt":"slot","R":"5;7;3;4;8;6;6;6;9;4;2;6;7;3;5;","RW":"1;4;","NPR":"3;5;","Total":75})",
    R"({"evt":"slot","R":"8;3;9;5;7;4;2;6;3;9;7;5;8;4;6;","Total":0})",
    R"({"evt":"slot","R":"3;1;7;4;1;6;9;5;8;2;1;4;6;7;3;","Total":0})"};
// Three of the ids are 0, the bonus symbol. With a single answer in the list, each spin gets this
// one again.
const std::vector<std::string> BONUS_FIRST{
    R"({"evt":"slot","R":"7;5;0;8;4;3;0;9;6;2;0;6;5;7;3;","RW":"3;","NPR":"2;","Total":6})"};

class PreviewAnswers : public engine::Behaviour {
  public:
    PreviewAnswers(std::vector<std::string> answers, bool spinAtOnce, bool pickAtOnce = false)
        : answers_(std::move(answers)), spinAtOnce_(spinAtOnce), pickAtOnce_(pickAtOnce) {}

    void start() override {
        // The counter is static and outlives a scene, so its present value is the baseline. It
        // must be read before the first spin, which would otherwise look already answered.
        answered_ = ReeloraScene::spinsSent;
        if (pickAtOnce_) startRoutine(pick());
        if (spinAtOnce_)
            if (auto* play =
                    engine::Node::find("Machine") ? engine::Node::find("Machine")->get<ControlPlay>() : nullptr)
                play->spinsendSever();
    }

    void update() override {
        if (ReeloraScene::spinsSent == answered_) return;
        answered_ = ReeloraScene::spinsSent;
        // The index runs on and the modulo wraps it: with three answers, the fourth spin gets the
        // first again.
        startRoutine(answer(answers_[next_++ % answers_.size()]));
    }

  private:
    // The pick game at once: the cover opened and the first item picked.
    engine::Routine pick() {
        engine::Node* machine = engine::Node::find("Machine");
        auto* play = machine ? machine->get<ControlPlay>() : nullptr;
        if (!play || !play->miniGame) co_return;
        // Set before the screen goes active, so that code run by showing it already sees the flag.
        BonusControl::checkStart = true;
        play->miniGame->setActive(true);
        co_await engine::seconds(0.3);
        if (auto* bonus = play->miniGame->get<BonusControl>()) bonus->eventTab();
        co_await engine::seconds(1.4);
        if (!BonusControl::listBo.empty() && BonusControl::listBo[4])
            if (auto* item = BonusControl::listBo[4]->get<leafFly>()) item->click();
    }

    // The text is taken by value because the routine is suspended for 0.3 s, and a reference might
    // not last that long.
    engine::Routine answer(std::string text) {
        co_await engine::seconds(0.3);
        ServiceTransportPacketProcessor::inject(text);
    }

    std::vector<std::string> answers_;
    bool spinAtOnce_;
    bool pickAtOnce_;
    std::uint64_t answered_ = 0;
    std::size_t next_ = 0;
};

void signInStandIn() {
    User& user = GameApplication::user();
    user.id = 1001;
    user.name = "lananh";
    user.ag = 100'000;
    // An existing connection is kept; a new one is marked as connecting before it is handed over.
    if (!GameApplication::connection()) {
        auto connection = ServerClient::create();
        connection->setOnConnecting(true);
        GameApplication::setConnection(connection);
    }
}

void add(const std::string& name, const std::vector<std::string>& answers, bool spinAtOnce, bool pickAtOnce = false) {
    // The builder runs when the scene opens, after add has returned, so it holds copies. The user
    // is set before the screen is built, and PreviewAnswers comes last because it looks for
    // Machine.
    engine::Scenes::add(name, [answers, spinAtOnce, pickAtOnce] {
        signInStandIn();
        if (auto builder = engine::Scenes::builder(SlotsGameScene::NAME)) builder();
        engine::Node::create("Preview").add<PreviewAnswers>(answers, spinAtOnce, pickAtOnce);
    });
}

}  // namespace

void SlotPreview::registerScenes() {
    add("preview-slots", WIN_FIRST, false);
    add("preview-slots-spin", WIN_FIRST, true);
    add("preview-slots-bonus", BONUS_FIRST, true);
    add("preview-slots-pick", WIN_FIRST, false, true);
}
