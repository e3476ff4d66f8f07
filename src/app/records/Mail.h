#pragma once
// One mail of a mail list, and the last page received of each list (20, 21, 22), which the service router
// replaces and the mail views read. Main thread.
#include <cstdint>
#include <string>
#include <vector>

class Mail {
  public:
    Mail(std::int64_t id, int t, int vip, std::string from, std::string to, std::int64_t gold, int i, std::string msg,
         std::int64_t time, bool s, bool d)
        : id(id),
          t(t),
          vip(vip),
          from(std::move(from)),
          to(std::move(to)),
          gold(gold),
          i(i),
          msg(std::move(msg)),
          time(time),
          s(s),
          d(d) {}

    std::int64_t id;
    int t;
    int vip;
    std::string from;  // a player's name: escape it before a widget that reads markup shows it
    std::string to;
    std::int64_t gold;
    int i;
    std::string msg;  // written by a player, like `from`
    std::int64_t time;
    bool s;
    bool d;

    bool operator==(const Mail&) const = default;
    // A mail that carries gold to take.
    bool hasGold() const { return gold >= 1; }

    // Emptied at sign-out and at a login data of another account: the next account on the device sees none of
    // these.
    static void clearAll() {
        mails20.clear();
        mails21.clear();
        mails22.clear();
    }

    // Defined below the class: a vector's members need the whole of Mail.
    static std::vector<Mail> mails20;
    static std::vector<Mail> mails21;
    static std::vector<Mail> mails22;
};

inline std::vector<Mail> Mail::mails20;
inline std::vector<Mail> Mail::mails21;
inline std::vector<Mail> Mail::mails22;
