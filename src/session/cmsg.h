#pragma once
// The unread-mail badge and the unread counters behind it.
class cmsg {
  public:
    static inline int unreadmail = 0;      // mails from other users and the administrators
    static inline int unreadbankmail = 0;  // mails that carry gold
    static inline bool hasShowMail = false;
    static inline bool hasShowBankMail = false;

    // This badge counts gold mails instead of the others.
    bool isbanknotifier = false;

    // The count a badge shows when it starts; below 1 the badge is hidden.
    int count() const { return isbanknotifier ? unreadbankmail : unreadmail; }
    bool visible() const { return count() >= 1; }

    // At the start of the login scene.
    static void reset() {
        unreadmail = 0;
        unreadbankmail = 0;
        hasShowMail = false;
        hasShowBankMail = false;
    }
};
