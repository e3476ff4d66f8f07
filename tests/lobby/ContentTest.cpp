// The content the build packed against what the client uses: every sprite that a registered scene or template
// shows is in the art bundles at both sizes (or painted by the card painter), the double-size pictures are twice
// the single ones, and every clip the sound player plays is in the sound bundle.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/records/Mail.h"
#include "app/records/PaymentManager.h"
#include "app/records/TabRequest.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/SpritePainters.h"
#include "engine/Templates.h"
#include "engine/services/BundleAsset.h"
#include "engine/services/BundleFolder.h"
#include "engine/services/ContentBundle.h"
#include "engine/services/MemorySecretStore.h"
#include "engine/services/Prefs.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "lobby/FlowPreview.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "table/cards/CardPainter.h"
#include "ui/FocusLook.h"

namespace {

constexpr const char* DOUBLE = "@2x";

// The bundles the program ships (boot) and those it downloads (art, sounds, ...), by name.
std::map<std::string, std::shared_ptr<engine::ContentBundle>> packedBundles() {
    std::map<std::string, std::shared_ptr<engine::ContentBundle>> byName;
    for (const char* folder : {FERRO_APP_BUNDLE_DIR, FERRO_BUNDLE_DIR}) {
        auto loaded = engine::BundleFolder::loadAll(folder, FERRO_BUNDLE_PLATFORM);
        EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
        for (auto& b : loaded.bundles) byName[b->name()] = b;
    }
    return byName;
}

// Width and height from a PNG's header chunk; zero when the bytes are no PNG.
std::pair<int, int> pngSize(const std::vector<std::uint8_t>& png) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 24 || !std::equal(signature, signature + 8, png.begin())) return {0, 0};
    auto u32 = [&](std::size_t at) {
        return static_cast<int>((png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]);
    };
    return {u32(16), u32(20)};
}

// Every sprite name the tree below the node can show: what images show now (inactive ones too) and what buttons
// and fields switch them to.
void collect(const engine::Node& n, std::set<std::string>& out) {
    if (auto* image = n.get<engine::Image>(); image && !image->sprite().empty()) out.insert(image->sprite());
    if (auto* button = n.get<engine::Button>(); button && button->look())
        for (const auto* s :
             {&button->look()->normal, &button->look()->hovered, &button->look()->pressed, &button->look()->disabled})
            if (!s->empty()) out.insert(*s);
    if (auto* look = n.get<ui::FocusLook>()) out.insert({look->idleSprite(), look->focusedSprite()});
    for (const auto& child : n.children()) collect(*child, out);
}

// The screens behind the sign-in build whole only for a signed-in application: a made-up user on a connection
// that never connects, preferences in a temporary folder; all of it goes again with this.
struct SignedInStandIn {
    std::filesystem::path folder;
    SignedInStandIn() {
        char pattern[] = "/tmp/ferro-content-XXXXXX";
        folder = ::mkdtemp(pattern);
        DB::getInstance().attach(std::make_shared<engine::Prefs>(folder / "prefs.json"),
                                 std::make_shared<engine::MemorySecretStore>());
        auto connection = ServerClient::create();
        connection->setOnConnecting(true);
        GameApplication::setConnection(connection);
        GameApplication::user();
    }
    ~SignedInStandIn() {
        GameApplication::setConnection(nullptr);
        GameApplication::user() = User{};
        GameApplication::stakeList.clear();
        GameApplication::ccusList.clear();
        Mail::mails20.clear();
        PaymentManager::kmMessage.clear();
        TabRequest::tabsType = STabType::XOSO;
        DB::getInstance().attach(nullptr, nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// The sprites each registered scene and template uses, by where they were seen.
std::map<std::string, std::set<std::string>> spritesOfEveryScreen() {
    std::map<std::string, std::set<std::string>> used;
    engine::Engine engine;
    SignedInStandIn signedIn;
    ClientScenes::registerAll();
    FlowPreview::registerScenes();
    for (const auto& scene : engine::Scenes::names()) {
        engine::Scenes::load(scene);
        engine.frames(2);  // the controller's start step builds the rest of the screen
        // A preview opens its panels as a user would; what they slide in comes a little later.
        if (scene.rfind("preview-", 0) == 0) engine.advance(1.0);
        std::set<std::string>& names = used["scene " + scene];
        for (const auto* item : engine.lastDrawList().ofKind(engine::DrawItem::Kind::Sprite))
            names.insert(item->sprite);
        for (const auto& root : engine.roots()) collect(*root, names);
    }
    for (const auto& path : engine::Templates::under("")) {
        engine::Node* root = engine::Templates::instantiate(path);
        if (root) collect(*root, used["template " + path]);
    }
    return used;
}

TEST(ContentTest, EverySpriteTheScreensShowIsPackedAtBothSizes) {
    auto bundles = packedBundles();
    for (const char* name : {"art", "art.hd", "boot", "boot.hd"}) ASSERT_TRUE(bundles.count(name)) << name;
    engine::Subscription cards = CardPainter::install();
    auto used = spritesOfEveryScreen();
    for (const char* scene : {"scene showcase", "scene StartScene", "scene TransitionScene"})
        ASSERT_TRUE(used.count(scene)) << scene;
    std::size_t checked = 0;
    for (const auto& [where, names] : used)
        for (const auto& name : names) {
            ++checked;
            if (engine::SpritePainters::paints(name)) continue;
            // In the art that is downloaded, or in what the program ships, at both sizes either way.
            bool art = bundles["art"]->contains(name), boot = bundles["boot"]->contains(name);
            EXPECT_TRUE(art || boot) << name << " (" << where << ") is not in the art";
            EXPECT_FALSE(art && boot) << name << " is packed twice";
            EXPECT_TRUE(bundles[boot ? "boot.hd" : "art.hd"]->contains(name + DOUBLE))
                << name << " (" << where << ") has no " << DOUBLE;
        }
    EXPECT_GT(checked, 50u);  // the showcase and the gallery alone show more
}

// What the loading screen and the shell's dialogs show must not wait for a download: the start-up error dialog
// shows exactly when none is possible.
TEST(ContentTest, TheShellsOwnScreensShowOnlyWhatTheProgramShips) {
    auto bundles = packedBundles();
    ASSERT_TRUE(bundles.count("boot"));
    auto used = spritesOfEveryScreen();
    for (const char* where :
         {"scene StartScene", "scene TransitionScene", "template prefabs/PFDialog", "template prefabs/PFToast",
          "template prefabs/FPWaitingDialogPanel", "template prefabs/NotificationBar", "template prefabs/bannerView"}) {
        ASSERT_TRUE(used.count(where)) << where;
        for (const auto& name : used[where])
            EXPECT_TRUE(bundles["boot"]->contains(name)) << name << " (" << where << ")";
    }
}

TEST(ContentTest, DoubleSizePicturesAreTwiceTheSingleOnes) {
    auto bundles = packedBundles();
    for (auto [single, twice] : {std::pair{"art", "art.hd"}, std::pair{"boot", "boot.hd"}}) {
        ASSERT_TRUE(bundles.count(single) && bundles.count(twice)) << single;
        auto singles = bundles[single]->loadAllAssets(engine::BundleAsset::SPRITE);
        auto doubles = bundles[twice]->loadAllAssets(engine::BundleAsset::SPRITE);
        ASSERT_FALSE(singles.empty()) << single;
        EXPECT_EQ(singles.size(), doubles.size()) << single;
        for (const auto& one : singles) {
            auto two = bundles[twice]->loadAsset(one->name + DOUBLE);
            ASSERT_TRUE(two) << one->name << " has no " << DOUBLE;
            auto [w1, h1] = pngSize(*one->bytes);
            auto [w2, h2] = pngSize(*two->bytes);
            EXPECT_GT(w1, 0) << one->name;
            EXPECT_EQ(w2, 2 * w1) << one->name;
            EXPECT_EQ(h2, 2 * h1) << one->name;
        }
        for (const auto& two : doubles) EXPECT_NE(two->name.find(DOUBLE), std::string::npos) << two->path;
    }
}

TEST(ContentTest, EveryClipTheSoundPlayerPlaysIsPacked) {
    auto bundles = packedBundles();
    ASSERT_TRUE(bundles.count("sounds"));
    engine::Engine engine;
    auto& player = engine::Node::create("SoundManager").add<SoundManager>();
    for (auto clip :
         {&SoundManager::danhbai,   &SoundManager::nhat,      &SoundManager::bet,       &SoundManager::message,
          &SoundManager::finished,  &SoundManager::binhlung,  &SoundManager::knock,     &SoundManager::shuffle,
          &SoundManager::tala_u,    &SoundManager::tala_mom,  &SoundManager::to,        &SoundManager::bocbai,
          &SoundManager::habai,     &SoundManager::guibai,    &SoundManager::haine,     &SoundManager::thuadicung,
          &SoundManager::dodi,      &SoundManager::mayhabuoi, &SoundManager::chetmayne, &SoundManager::silent,
          &SoundManager::nemcachua, &SoundManager::nemtrung,  &SoundManager::nembom,    &SoundManager::tatdep,
          &SoundManager::gobua,     &SoundManager::tangbia}) {
        auto asset = bundles["sounds"]->loadAsset(player.*clip);
        EXPECT_TRUE(asset && asset->type == engine::BundleAsset::SOUND) << player.*clip;
    }
}

}  // namespace
