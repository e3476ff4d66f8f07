// Binding named children and using handles: a missing path is logged once where it is bound and the screen goes
// on; a handle whose object is gone ends the step that uses it, is logged once, and the frame goes on.
#include "engine/Bind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "support/LineRecorder.h"

namespace {

// The engine's error lines while it lives.
class Errors : public test_support::LineRecorder {
  public:
    Errors() {
        engine::Log::setSink([this](engine::Log::Level level, const std::string& text) {
            if (level == engine::Log::Level::Error) add(text);
        });
    }
    ~Errors() { engine::Log::setSink({}); }
};

// A panel laid out as a screen's template would be: a name field inside its background, a button, an icon.
engine::Node& makePanel() {
    auto& panel = engine::Node::create("LoginPanel");
    panel.child("NameBG").child("Name").add<engine::Text>();
    panel.child("OK").add<engine::Button>();
    panel.child("Icon").add<engine::Image>();
    return panel;
}

TEST(BindTest, EachPathBindsItsComponentOrLogsOneErrorNamingPathTypeAndNode) {
    struct Case {
        std::string path;
        bool bound;
        std::string error;  // empty: none
    };
    const std::vector<Case> cases = {
        {"NameBG/Name", true, ""},
        {"NameBG/Nme", false, R"(binding failed: no node "NameBG/Nme" below "LoginPanel" for engine::Text)"},
        {"OK", false, R"(binding failed: no engine::Text on "OK" below "LoginPanel")"},
        {"NameBG/Name/", true, ""},  // a trailing slash names the same node
        {"Name", false,
         R"(binding failed: no node "Name" below "LoginPanel" for engine::Text)"},  // not a descendant search
    };
    engine::Engine engine;
    auto& panel = makePanel();
    for (const auto& c : cases) {
        Errors errors;
        engine::Ref<engine::Text> text = engine::bind<engine::Text>(panel, c.path);
        EXPECT_EQ(static_cast<bool>(text), c.bound) << c.path;
        if (c.error.empty()) {
            EXPECT_TRUE(errors.all().empty()) << c.path << ": " << errors.all().front();
        } else {
            EXPECT_EQ(errors.all(), std::vector<std::string>{c.error}) << c.path;
        }
    }
    // A node binds as itself; the empty path is the root.
    EXPECT_EQ(engine::bind<engine::Node>(panel, "NameBG").get(), panel.findChild("NameBG"));
    EXPECT_EQ(engine::bind<engine::Node>(panel, "").get(), &panel);
}

// A screen whose layout lacks one of its widgets: start binds, logs the one miss and wires the rest; the screen
// then works with what it has, and touching the missing widget stays quiet (its fault was logged at start).
struct Screen : engine::Behaviour {
    struct Widgets {
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Button> ok;
        engine::Ref<engine::Text> title;  // not in the layout
    } ui;
    bool complete = true;
    int clicks = 0;
    int updates = 0;
    int titleShown = 0;

    void start() override {
        engine::Binder binder(node());
        ui = {binder.bind<engine::Text>("NameBG/Name"), binder.bind<engine::Button>("OK"),
              binder.bind<engine::Text>("Title")};
        complete = binder.complete();
        own(ui.ok->onClick([this] { ++clicks; }));
    }
    void update() override {
        ++updates;
        ui.name->setText("ready");
        ui.title->setText("Sign in");
        ++titleShown;  // not reached while the title is missing
    }
};

TEST(BindTest, AMissingWidgetIsLoggedOnceAtStartAndTheScreenGoesOn) {
    engine::Engine engine;
    Errors errors;
    auto& panel = makePanel();
    auto& screen = panel.add<Screen>();
    engine.frames(5);

    EXPECT_EQ(errors.all(),
              std::vector<std::string>{R"(binding failed: no node "Title" below "LoginPanel" for engine::Text)"});
    EXPECT_FALSE(screen.complete);
    EXPECT_EQ(screen.updates, 5);
    EXPECT_EQ(screen.titleShown, 0);
    EXPECT_EQ(screen.ui.name->text(), "ready");
    panel.findChild("OK")->get<engine::Button>()->invoke();
    EXPECT_EQ(screen.clicks, 1);
}

// Updates a label through a handle kept from start, and counts how far each update got.
struct LabelUser : engine::Behaviour {
    engine::Ref<engine::Text> label;
    int reached = 0;
    void update() override {
        label->setText("tick");
        ++reached;
    }
};

struct Counter : engine::Behaviour {
    int updates = 0;
    void update() override { ++updates; }
};

TEST(BindTest, ADestroyedWidgetUsedEveryFrameIsLoggedOnceAndEveryOtherBehaviourRuns) {
    engine::Engine engine;
    Errors errors;
    auto& panel = makePanel();
    auto& user = panel.add<LabelUser>();
    user.label = engine::bind<engine::Text>(panel, "NameBG/Name");
    auto& other = engine::Node::create("Other").add<Counter>();
    engine.frames(2);
    EXPECT_EQ(user.reached, 2);

    panel.findChild("NameBG")->destroy();
    EXPECT_FALSE(user.label);  // checking is silent
    EXPECT_EQ(user.label.get(), nullptr);
    EXPECT_TRUE(errors.all().empty());

    engine.frames(10);
    EXPECT_EQ(user.reached, 2);  // each update ended at the dead handle
    EXPECT_EQ(other.updates, 12);
    EXPECT_EQ(errors.all(),
              std::vector<std::string>{R"(update of (anonymous namespace)::LabelUser on "LoginPanel" failed: )"
                                       R"(use of a destroyed engine::Text)"});

    // A handle of a base type made from the dead one is just as dead, and the object's fault is already told.
    engine::Ref<engine::Component> base = user.label;
    EXPECT_FALSE(base);
    EXPECT_THROW(base->enabled(), engine::DeadReference);
    EXPECT_EQ(errors.all().size(), 1u);
}

TEST(BindTest, ADeadWidgetInAClickListenerIsLoggedAndTheNextListenerStillRuns) {
    engine::Engine engine;
    Errors errors;
    auto& panel = makePanel();
    engine::Ref<engine::Image> icon = engine::bind<engine::Image>(panel, "Icon");
    auto& button = *panel.findChild("OK")->get<engine::Button>();
    int reached = 0;
    engine::Subscription first = button.onClick([&] {
        icon->setFillAmount(0.5f);
        ++reached;
    });
    engine::Subscription second = button.onClick([&] { reached += 10; });

    button.invoke();
    EXPECT_EQ(reached, 11);
    panel.findChild("Icon")->destroy();
    button.invoke();
    button.invoke();
    EXPECT_EQ(reached, 31);
    EXPECT_EQ(errors.all(), std::vector<std::string>{"listener failed: use of a destroyed engine::Image"});
}

TEST(BindTest, AHandleThatWasNeverSetIsReportedAtEachUse) {
    engine::Engine engine;
    Errors errors;
    auto& user = engine::Node::create("Lonely").add<LabelUser>();
    engine.frames(2);
    EXPECT_EQ(user.reached, 0);
    // No object stands behind it to remember the report: each use says so.
    EXPECT_EQ(errors.count("use of an empty engine::Ref<engine::Text>"), 2);
}

}  // namespace
