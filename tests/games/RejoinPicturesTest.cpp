// The rejoin of the four tables whose rebuild went most wrong (Poker, Xi To, Chan, Dummy), drawn by the SDL
// renderer with the program's own art: the table before the drop and after the rejoin differ in no more pixels
// than a turn ring's and a marker's worth. With FERRO_REJOIN_PICTURES naming a folder, both pictures of each moment
// are written there, to be looked at side by side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/services/BundleFolder.h"
#include "games/RejoinCases.h"
#include "table/cards/CardPainter.h"

namespace {

using rejoin_test::Case;
using rejoin_test::Moment;

class RejoinPictures : public rejoin_test::RejoinRig, public ::testing::WithParamInterface<Case> {
  protected:
    void SetUp() override {
        RejoinRig::SetUp();
        // The table drawn by the SDL renderer offscreen, with the program's bundles and the downloaded ones.
        engine.reset();
        engine::SdlBackend::Options o;
        o.mode = engine::SdlBackend::Mode::Offscreen;
        o.width = 1280, o.height = 720;
        o.sound = false;
        std::string error;
        auto backend = engine::SdlBackend::create(o, &error);
        ASSERT_TRUE(backend) << error;
        sdl = backend.get();
        engine = std::make_unique<engine::Engine>(std::move(backend));
        for (const char* folder : {FERRO_APP_BUNDLE_DIR, FERRO_BUNDLE_DIR})
            for (const auto& bundle : engine::BundleFolder::loadAll(folder, FERRO_BUNDLE_PLATFORM).bundles)
                engine->backend().addBundle(bundle);
        cards = CardPainter::install();
    }
    void TearDown() override {
        cards.reset();
        RejoinRig::TearDown();
    }
    engine::SdlBackend::Pixels shot(const std::string& name) {
        frames(1);
        if (const char* folder = std::getenv("FERRO_REJOIN_PICTURES")) {
            EXPECT_TRUE(sdl->saveScreenshot(std::string(folder) + "/" + name + ".png")) << name;
        }
        return sdl->readPixels();
    }

    engine::SdlBackend* sdl = nullptr;
    engine::Subscription cards;
};

// The share of the pixels two pictures of one size draw differently.
double differing(const engine::SdlBackend::Pixels& a, const engine::SdlBackend::Pixels& b) {
    if (a.width != b.width || a.height != b.height || a.argb.empty()) return 1;
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.argb.size(); ++i) n += a.argb[i] != b.argb[i];
    return static_cast<double>(n) / static_cast<double>(a.argb.size());
}

TEST_P(RejoinPictures, TheRejoinedTableLooksAsItDidBeforeTheDrop) {
    const Case& c = GetParam();
    for (std::size_t i = 0; i < c.moments.size(); ++i) {
        const Moment& m = c.moments[i];
        SCOPED_TRACE(m.name);
        seatAndPlay(c.gameId, m);
        const std::string name = std::string(c.table) + "-" + std::to_string(i + 1);
        const auto before = shot(name + "-before");
        dropAndRejoin(m.rejoin);
        const auto after = shot(name + "-after");
        // A turn ring a few degrees apart, a marker of another picture: a few thousand pixels at most.
        EXPECT_LT(differing(before, after), 0.01) << c.table << ", " << m.name;
    }
}

std::vector<Case> drawn() {
    std::vector<Case> out;
    for (const Case& c : rejoin_test::cases())
        if (c.gameId == GAME_ID_POKER || c.gameId == GAME_ID_XITO || c.gameId == GameType::CHAN ||
            c.gameId == GameType::DUMMY)
            out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Tables, RejoinPictures, ::testing::ValuesIn(drawn()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.table); });

}  // namespace
