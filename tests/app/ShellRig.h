#pragma once
// What the shell's tests share: a headless engine on its manual clock with the shell's templates and scenes, probes
// whose answers the test decides, a download cache in a temporary folder, the deployment settings pointed at a
// devserver when the test has one, the log lines, and a scene opened with a controller of the test's choosing.
// Everything it changes is put back when it goes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/dialogs/SDialog.h"
#include "app/dialogs/ShellTemplates.h"
#include "app/dialogs/WaitingDialog.h"
#include "app/scene/SuperScene.h"
#include "app/scene/TransitionScene.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/services/Http.h"
#include "engine/services/MemorySecretStore.h"
#include "engine/services/NetProbes.h"
#include "engine/services/Prefs.h"
#include "engine/services/ServiceTestSupport.h"
#include "engine/services/Settings.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "session/SThread.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "support/DevServer.h"
#include "support/LineRecorder.h"

namespace shelltest {

namespace fs = std::filesystem;

// Pings that answer at once while `autoAnswer` holds (from the start), else wait for the test.
class Probes : public engine::FakeNetProbes {
  public:
    Probes() { autoAnswer = true; }
};

using TempFolder = engine::servicetest::TempDir;

// A login scene for the tests: the controller answers as the login scene's does.
class TestLoginScene : public SuperScene {
  public:
    bool isLoginScene() const override { return true; }
};

// A home scene for the tests: the controller answers as the home scene's does, without the screen.
class TestHomeScene : public SuperScene {
  public:
    bool isHomeScene() const override { return true; }
};

inline constexpr const char* TEST_SCENE = "ShellTestScene";

class ShellRig {
  public:
    // `downloads`: the download cache's folder when it is to outlive the rig (a second start), else one of its own.
    explicit ShellRig(const test_support::DevServer* server = nullptr, const fs::path& downloads = {}) {
        // What another test's threads finished or handed to the main thread after it ended is not this test's.
        while (SThread::count() > 0) {
            SThread::waitAll();
            SThread::updateAll();
        }
        engine::MainThread::discardPending();
        Debug::setConsole(
            [this](Debug::Level, std::string_view line, const engine::Node*) { log.add(std::string(line)); });
        engine::NetProbes::install(probes);
        engine.setHttpOptions(engine::HttpOptions{.cacheDir = downloads.empty() ? cache / "downloads" : downloads,
                                                  .connectTimeoutMs = 2000});
        engine::Settings::Sources sources;
        sources.configDir = cache / "no-config";
        sources.env = [](const std::string&) { return std::optional<std::string>(); };
        if (server) {
            sources.overrides = server->settingOverrides();
            ServerClient::defaultPort = server->gamePort();
        }
        GameApplication::loadSettings(engine::Settings::load(sources));
        prefs = std::make_shared<engine::Prefs>(cache / "prefs.json");
        DB::getInstance().attach(prefs, std::make_shared<engine::MemorySecretStore>());
        GameApplication::user().loginInfo = LoginInfo{"an", "secret-pw", 502, "127.0.0.1", 8005};
        ShellTemplates::registerAll();
        TransitionScene::registerScene();
        engine::Scenes::add(GameApplication::LOGINSCENE, [] {
            engine::Node& root = engine::Node::create("LoginCanvas");
            root.setTag(SuperScene::MAIN_CANVAS_TAG);
            root.add<engine::Canvas>();
            root.add<TestLoginScene>();
        });
    }
    ~ShellRig() {
        // The scene goes first, while the test's console still takes its last lines.
        engineOwner.reset();
        engine::Scenes::remove(TEST_SCENE);
        engine::Scenes::remove(GameApplication::LOGINSCENE);
        while (SThread::count() > 0) {
            SThread::waitAll();
            SThread::updateAll();
        }
        GameApplication::setConnection(nullptr);
        GameApplication::DEBUG_ON = false;
        GameApplication::isClicklogin = false;
        GameApplication::loadSettings(engine::Settings::defaults());
        ServerClient::defaultPort = 4123;
        SuperScene::previousScene.reset();
        DB::getInstance().attach(nullptr, nullptr);
        engine::NetProbes::install(nullptr);
        Debug::setConsole(nullptr);
    }
    ShellRig(const ShellRig&) = delete;
    ShellRig& operator=(const ShellRig&) = delete;

    // Opens a scene whose main canvas carries a controller T (through `setUp` before it starts) and runs the
    // frame in which it starts.
    template <class T>
    T& open(std::function<void(T&)> setUp = {}) {
        T* made = nullptr;
        engine::Scenes::add(TEST_SCENE, [&made, setUp] {
            engine::Node& root = engine::Node::create("TestCanvas");
            root.setTag(SuperScene::MAIN_CANVAS_TAG);
            root.transform().setAnchors({0, 0}, {1, 1});
            root.add<engine::Canvas>();
            made = &root.add<T>();
            if (setUp) setUp(*made);
        });
        engine::Scenes::load(TEST_SCENE);
        engine.frames(1);
        return *made;
    }

    // Runs frames (1/60 s of test time each) until `done` holds; gives up after `limitMs` of real time.
    bool runUntil(const std::function<bool()>& done, int limitMs = 3000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            engine.frames(1);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Waits in real time, running no frame, until `done` holds (what the network thread does); gives up after
    // `limitMs`.
    static bool waitReal(const std::function<bool()>& done, int limitMs = 3000) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Whether the last frame drew the text, on one line or wrapped over several.
    bool shows(const std::string& text) const {
        std::string drawn = engine.lastDrawList().allText();
        for (char& c : drawn)
            if (c == '\n') c = ' ';
        return drawn.find(text) != std::string::npos;
    }
    static SDialog* dialog() { return SuperScene::instance() ? SuperScene::instance()->dialogInstance.get() : nullptr; }
    static WaitingDialog* overlay() {
        return SuperScene::instance() ? SuperScene::instance()->waittingDialog.get() : nullptr;
    }
    static bool dialogShown() { return dialog() && dialog()->isShown(); }
    static bool overlayShown() { return overlay() && overlay()->isShown(); }
    // Clicks a button as the user does, in a frame of its own.
    static bool click(const engine::Ref<engine::Button>& button) {
        return button && button->node().activeInHierarchy() && engine::testing::click(button->node());
    }

    TempFolder cache;
    std::shared_ptr<Probes> probes = std::make_shared<Probes>();
    std::unique_ptr<engine::Engine> engineOwner = std::make_unique<engine::Engine>();
    engine::Engine& engine = *engineOwner;
    std::shared_ptr<engine::Prefs> prefs;
    test_support::LineRecorder log;
};

}  // namespace shelltest
