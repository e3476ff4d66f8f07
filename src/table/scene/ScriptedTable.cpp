/*
 * Plays a script against a table that has no server. Opening the scene makes the script and its
 * component before the table scene; awake then sets up the offline user and the random seed, and
 * start launches the routine that feeds the steps. On destruction the time scale and the offline
 * table are put back.
 */
#include "table/scene/ScriptedTable.h"

#include "app/GameApplication.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "session/routing/TableMessageRouter.h"
#include "table/scene/TableScene.h"

std::vector<DemoStep> DemoScript::at(const std::vector<std::string>& messages) {
    std::vector<DemoStep> steps;
    steps.reserve(messages.size());
    for (const auto& message : messages) steps.push_back({0, message, {}});
    return steps;
}

void ScriptedTable::registerScene(const std::string& name, std::function<DemoScript()> make) {
    engine::Scenes::add(name, [make = std::move(make)] {
        // The user and the connection come first: the table scene's bootstrap reads them when it starts.
        engine::Node::create("ScriptedTable").add<ScriptedTable>(make());
        TableScene::build();
    });
}

void ScriptedTable::hold() {
    if (engine::Engine* e = engine::Engine::currentOrNull()) e->setTimeScale(0);
}

void ScriptedTable::awake() {
    // Saved before a step such as hold() can set the scale to 0; onDestroy restores this value.
    if (engine::Engine* e = engine::Engine::currentOrNull()) savedTimeScale_ = e->timeScale();
    offline_.begin(script_.gameId, script_.user);
    if (script_.seed) engine::Random::seed(*script_.seed);
}

void ScriptedTable::start() {
    startRoutine(play());
}

engine::Routine ScriptedTable::play() {
    co_await OfflineTable::waitForScene();
    // If no game scene has appeared after the wait, the script ends without playing a step.
    if (!GameApplication::gameScene()) co_return;
    for (const DemoStep& step : script_.steps) {
        if (step.wait > 0) co_await engine::seconds(step.wait);
        // The message goes in before the action, so a step can deliver cards and then act on the
        // table.
        if (!step.message.empty()) TableMessageRouter::inject(script_.gameId, step.message);
        if (step.action) step.action();
    }
}

void ScriptedTable::onDestroy() {
    if (engine::Engine* e = engine::Engine::currentOrNull()) e->setTimeScale(savedTimeScale_);
    offline_.end();
}
