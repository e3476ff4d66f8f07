#pragma once
// Everything that differs between the five editions built from this code, as one table row per edition. The row
// of any value outside the five is the last one ("other").
#include <string_view>

enum class GameApp : int { Orvane = 0, Sablon = 1, GKR = 2, GWispa = 3, GNX = 4 };

struct Edition {
    // Roles of the deployment hosts: each edition's hosts are settings (see README, "Settings").
    enum class Host { None, Services, Payment, Content, News, Config, Main, PortalServices, PortalGame };
    struct Address {
        GameApp owner;  // whose host it is
        Host host;
        std::string_view path;
    };

    std::string_view key;  // settings prefix of the edition's own values ("sablon", ...)
    int operatorID;
    std::string_view gameName;
    std::string_view COIN;
    std::string_view admin_account;
    std::string_view LOGINSCENE, HOMESCENE, LOBBYSCENE, GAMESCENE, STABSSCENE;
    char appleAppID;  // 'A', 'B', 'C' (the store ids are settings), 0 for "none"
    int referrer;     // index of the install referrer (settings referrer.0 ... referrer.5)
    std::string_view bundleFolder;
    bool hasContentHost;  // the content host of this edition's own row, or none
    std::string_view dialogTemplate;
    bool hasPushAppId;
    bool pushNeedsSender;  // the push app id goes with the push account's sender number

    Address url_xoso, url_ketqua_xoso, url_topcaothu_xoso, url_payment_card, url_config, url_news, url_exp, url_caothu,
        url_cashout_thecao, url_cashout_vatpham, url_link_bongda, url_link_bongda_history;

    static const Edition& of(GameApp app);
    static std::string_view keyOf(GameApp app) { return of(app).key; }
};
