/*
 * Holds the constant table behind every edition-dependent value: names, scenes, ids and web
 * addresses. Edition::of picks a row by position, so the rows must stand in the order of GameApp's
 * numbers, with the fallback row sixth. An address names an owner edition, a host role and a path,
 * never a host: GameApplication::address resolves owner and role through the settings and appends
 * the path. A row may therefore point at a page that another edition hosts.
 */
#include "app/Edition.h"

#include <array>

namespace {

using H = Edition::Host;
// Owner shorthands for the address columns. GNX has none because no row names it as an owner.
constexpr GameApp O = GameApp::Orvane, S = GameApp::Sablon, K = GameApp::GKR, W = GameApp::GWispa;

// Each path is glued straight onto a host, so it starts with a slash. One that ends in "=" is left
// open for a value: P_CAOTHU with game 8 becomes "/CTThang.aspx?gid=8".
constexpr std::string_view P_XOSO = "/XosoHistory.aspx?uid=";
constexpr std::string_view P_KETQUA = "/Xoso.aspx";
constexpr std::string_view P_TOP = "/XosoHistoryWin.aspx";
constexpr std::string_view P_CARD = "/card.php?userid=";
constexpr std::string_view P_CONFIG = "/config_links.json";
constexpr std::string_view P_EXP = "/UserExp.aspx?u=";
constexpr std::string_view P_CAOTHU = "/CTThang.aspx?gid=";
constexpr std::string_view P_BONGDA = "/Football.aspx?type=1";
constexpr std::string_view P_BONGDA_HISTORY = "/Football.aspx?uid=";

// The editions that have no hosts of their own (GNX, "other") borrow those of GKR or Sablon, as their rows say.
constexpr Edition::Address svc(GameApp who, std::string_view path) {
    // For pages on the owner's web-service host. In the "orvane" row, svc(S, P_EXP) leads to
    // Sablon's host, so an Orvane build needs the setting sablon.web_host for that page.
    return {who, H::Services, path};
}

// One row per edition, in the order of the fields of Edition.
// clang-format off
const std::array<Edition, 6> EDITIONS = {{
    {"orvane", 110, "Orvane", "Gold", "admin", "LoginScene", "HomeScene", "LobbyScene", "GameScene", "TabsScene", 0,
     0, "unknown", false, "PFDialog", false, false,
     {O, H::PortalServices, "/ServiceGame/XosoHistory.aspx?uid="}, {O, H::PortalServices, "/ServiceGame/Xoso.aspx"},
     {O, H::PortalServices, "/ServiceGame/XosoHistoryWin.aspx"}, {O, H::PortalGame, "/mpayment/card.php?userid="},
     {K, H::Content, P_CONFIG}, {O, H::None, ""}, svc(S, P_EXP), svc(S, P_CAOTHU),
     {K, H::Content, "/thecaokr.json"}, {W, H::Content, "/doithuongwispa.json"}, svc(K, P_BONGDA),
     svc(K, P_BONGDA_HISTORY)},
    {"sablon", 502, "Ferro Club", "Gold", "admin", "LoginScene", "HomeScene", "LobbyScene", "GameScene", "TabsScene",
     'A', 1, "sb_1074", true, "PFDialog", true, false,
     svc(S, P_XOSO), svc(S, "/ServiceGame/Xoso.aspx"), svc(S, P_TOP), {S, H::Payment, P_CARD},
     {S, H::Config, "/config_links"}, {S, H::News, ""}, svc(S, P_EXP), svc(S, P_CAOTHU),
     {S, H::Content, "/thecaosb.json"}, {S, H::Content, "/doithuongsb.json"}, svc(S, P_BONGDA),
     svc(S, P_BONGDA_HISTORY)},
    {"gkr", 5000, "Game KR", "Gold", "admingamekr", "LoginSceneKR", "HomeSceneKR", "LobbySceneKR", "GameSceneKR",
     "TabsSceneKR", 'B', 2, "kr_1073", true, "PFDialogKR", true, false,
     svc(K, P_XOSO), svc(K, P_KETQUA), svc(K, P_TOP), {K, H::Payment, P_CARD}, {K, H::Content, P_CONFIG},
     {K, H::Main, "/news/"}, svc(K, P_EXP), svc(K, P_CAOTHU), {K, H::Content, "/thecaokr.json"},
     {K, H::Content, "/doithuongkr.json"}, svc(K, P_BONGDA), svc(K, P_BONGDA_HISTORY)},
    {"gwispa", 5200, "Wispa", "Gold", "adminWispa", "LoginSceneWP", "HomeSceneWP", "LobbySceneWP", "GameSceneWP",
     "TabsSceneWP", 'C', 3, "fwp_1075", true, "PFDialogWP", true, true,
     svc(W, P_XOSO), svc(W, P_KETQUA), svc(W, P_TOP), {W, H::Payment, P_CARD}, {W, H::Content, P_CONFIG},
     {W, H::News, ""}, svc(W, P_EXP), svc(W, P_CAOTHU), {W, H::Content, "/thecaowispa.json"},
     {W, H::Content, "/doithuongwispa.json"}, svc(W, P_BONGDA), svc(W, P_BONGDA_HISTORY)},
    {"gnx", 1000, "Game Ordo", "ชิป", "admin", "LoginSceneNX", "HomeSceneNX", "LobbySceneNX", "GameSceneNX",
     "TabsSceneNX", 'A', 4, "unknown", false, "PFDialog", false, false,
     svc(K, P_XOSO), svc(K, P_KETQUA), svc(K, P_TOP), {K, H::Payment, P_CARD}, {K, H::Content, P_CONFIG},
     {K, H::Main, "/news/"}, svc(K, P_EXP), svc(K, P_CAOTHU), {K, H::Content, "/thecaokr.json"},
     {K, H::Content, "/doithuongkr.json"}, svc(K, P_BONGDA), svc(K, P_BONGDA_HISTORY)},
    {"other", 500, "Sablon", "Gold", "admin", "LoginScene", "HomeScene", "LobbyScene", "GameScene", "TabsScene", 'A', 5,
     "unknown", false, "PFDialog", false, false,
     svc(S, P_XOSO), svc(S, "/ServiceGame/Xoso.aspx"), svc(S, P_TOP), {S, H::Payment, P_CARD},
     {K, H::Content, P_CONFIG}, {S, H::News, ""}, svc(S, P_EXP), svc(S, P_CAOTHU),
     {K, H::Content, "/thecaokr.json"}, {W, H::Content, "/doithuongwispa.json"}, svc(K, P_BONGDA),
     svc(K, P_BONGDA_HISTORY)},
}};
// clang-format on

}  // namespace

// GNX (4) gives the "gnx" row, while a value such as 9 or -1 gives row 5, "other", so the index
// never leaves the table. GameApplication's static strings call this during static initialisation;
// that works because the rows hold nothing but constants and are ready before any dynamic
// initialiser runs. A field that needs run-time construction would break this. The reference stays
// valid for the whole run.
const Edition& Edition::of(GameApp app) {
    int index = static_cast<int>(app);
    return EDITIONS[(index >= 0 && index <= 4) ? index : 5];
}
