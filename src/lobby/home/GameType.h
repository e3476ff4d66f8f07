#pragma once
// The game and screen ids of the whole client, as the server and the boot configuration give them.
struct GameType {
    static constexpr int TALA = 8006;
    static constexpr int BACAY = 8002;
    static constexpr int TIENLEN = 8005;
    static constexpr int BINH = 8004;
    static constexpr int LIENG = 8010;
    static constexpr int LUCKYCARD = 8801;
    static constexpr int AUCTION = 8802;
    static constexpr int XITO = 8003;
    static constexpr int CHAN = 8007;
    static constexpr int SAM = 8012;
    static constexpr int ROULETTE = 9006;
    static constexpr int XOSO = 1004;
    static constexpr int CARO = 8009;
    static constexpr int POKER = 8008;
    static constexpr int BONGDA = 1003;
    static constexpr int XOCDIA = 8013;
    static constexpr int TEST = 1000;
    static constexpr int GAME_DOITHUONG = 1001;
    static constexpr int BANK_FUNCTION = 1112;
    static constexpr int BANK_SABLON = 1006;
    static constexpr int SLOTS = 1008;
    static constexpr int G9K = 8020;
    static constexpr int DUMMY = 8021;
    static constexpr int DUNGSI = 8016;
    static constexpr int NEWS = 1007;
    static constexpr int PAYMENT = 1009;
    static constexpr int GATE = 8005;  // the same value as TIENLEN
    static constexpr int BAIMAYMAN = 1005;
};
