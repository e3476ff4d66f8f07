/*
 * Registers the roulette's preview scenes, which show the table in a chosen state without a login
 * or a server's answer. Each scene first makes sure of a user and a connection, then builds the
 * table, then adds a filler that plays the user's part through the same event calls the table
 * uses. The recorder's scenes are registered along with them.
 */
#include "roulette/RoulettePreview.h"

#include <functional>

#include "app/GameApplication.h"
#include "app/records/RouletteEventSink.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Button.h"
#include "roulette/Manage.h"
#include "roulette/RecorderScene.h"
#include "roulette/RouletteTable.h"
#include "session/ServerClient.h"
#include "session/User.h"

namespace {

// Table: the table as the user enters it, before the first click; the others after the bets preview places.
enum class Show { Table, Bets, Spin, Settings };

// Brings the built table into the wanted state from its start(). It finds nodes by the paths and
// names that RouletteTable builds, so renaming a node there leaves the preview without that click;
// a name not found is passed over silently.
class RouletteFiller : public engine::Behaviour {
  public:
    explicit RouletteFiller(Show show) : show_(show) {}
    void start() override {
        engine::Node* canvas = engine::Node::find(Roulette::RouletteTable::CANVAS);
        if (show_ == Show::Table) return;
        if (show_ == Show::Settings) {
            engine::Node* open = canvas ? canvas->findChild("Header/SettingsOpen") : nullptr;
            // Presses the real button, so the box opens by the same handler as for a user.
            if (auto* button = open ? open->get<engine::Button>() : nullptr) button->invoke();
            return;
        }
        engine::Node* cells = canvas ? canvas->findChild("Camera/Table/Cells") : nullptr;
        if (!cells) return;
        auto click = [&](const char* name, int times = 1) {
            if (engine::Node* cell = cells->findChild(name))
                for (int i = 0; i < times; ++i) Roulette::EventSink::onCellClick(cell);
        };
        click("Cell_17");  // the first click brings the camera to the board
        // A unit bet holds for the clicks after it, so the order matters: 1000 goes on 17, 500 on
        // the split and the corner, 5000 on zero and red, 100 on the dozen and the column.
        Roulette::EventSink::onChangeUnitBet(1000);
        click("Cell_17", 2);
        Roulette::EventSink::onChangeUnitBet(500);
        click("Split_17_20");
        click("Corner_25");
        Roulette::EventSink::onChangeUnitBet(5000);
        click("Cell_0");
        click("Red", 3);
        Roulette::EventSink::onChangeUnitBet(100);
        click("Dozen_2", 2);
        click("Column_1");
        if (show_ != Show::Spin) return;
        Roulette::EventSink::onSendSpin();
        // Stands in for the server's reply to the spin just sent, with the user's balance passed
        // on unchanged.
        Roulette::EventSink::onSpin(32, 7, GameApplication::user().ag);
    }

  private:
    Show show_;
};

void signedIn() {
    User& user = GameApplication::user();
    user.id = 1001;
    user.name = "lananh";
    user.ag = 1'250'000;
    // A connection left by an earlier scene is kept; a new one is made only when there is none.
    if (!GameApplication::connection()) {
        auto connection = ServerClient::create();
        connection->setOnConnecting(true);
        GameApplication::setConnection(connection);
    }
}

void add(const std::string& name, Show show) {
    engine::Scenes::add(name, [show] {
        signedIn();
        Roulette::RouletteTable::build();
        engine::Node::create("Preview").add<RouletteFiller>(show);
    });
}

}  // namespace

void RoulettePreview::registerScenes() {
    add("preview-roulette-table", Show::Table);
    add("preview-roulette", Show::Bets);
    add("preview-roulette-spin", Show::Spin);
    add("preview-roulette-settings", Show::Settings);
    Roulette::RecorderScene::registerScenes();
}
