#pragma once
// What the boot documents of the sign-in chain fill (the link list, the update information and the configuration;
// the key that fills each is in the comment when it differs), held as GameApplication::boot. They go back to these
// first values together (`GameApplication::boot = {}`), so a new field needs no reset of its own.
#include <cstdint>
#include <string>

struct BootAddresses {
    std::string url_dis_register;
    std::string url_dis_get_update_info;
    std::string url_paymentconfig;  // "url_payment_config_encode"
    std::string configURL;
    std::string fanpageURL;
    std::string fanpageID;
    std::string groupURL;
    std::string groupID;
    std::string inviteJoinFBMsg;       // "inviteJoinFaBMsg"
    std::string checkUserLikedFBURL;   // "likedfbcheck"
    std::string checkUserJoinedFBURL;  // "groupfbcheck"
    std::string installtrackinglink;
    std::string notiservice;
    std::string url_getIpByUser;  // "iplist"
    bool hasInvitableFriends = false;
    std::string url_postgamelog;      // "postgamelog"
    std::string url_playerReportErr;  // "playerReportErr"
    std::string url_receivegamelog;   // "receivegamelog"
    std::string url_receivelogs;      // "receivelogs"
    std::string url_caothu_ngay, url_caothu_tuan, url_caothu_thang, url_caothu_homqua, url_caothu_giaithuong;
    std::string url_dungsi_homqua, url_dungsi_tuan, url_dungsi_thang, url_dungsi_giaituan, url_dungsi_giaithang,
        url_dungsi_gioithieu;
    std::string url_sharedailybonus;
    int avatar_count = 0;
    std::string avatar_build;
    std::string urlTrackingEvent;
    int minVip = 0;
    std::int64_t minGold = 0;
    std::string bt_c_01, bt_c_02, bt_s_01, bt_s_02;  // "urlop21", "urlop20", "urlop31", "urlop30"
    std::string url_u_vt, url_u_mb, url_u_vn;
    // The seconds a sign-in waits over IPv4 before it tries IPv6, and back ("ipv4_to_v6", "ipv6_to_v4").
    float timeLoginV4 = 6.0f;
    float timeLoginV6 = 6.0f;
};
