/*
 * Makes the fixed sample mails and splits a list by sender into system and player mail, each part
 * a new list of copies.
 */
#include "commerce/mail/orvane/OVMail.h"

std::vector<OVMail> OVMail::getSampleListMail() {
    // Twenty mails: sender, the mail's number, the date of its place in ten, gold, read.
    struct Row {
        const char* from;
        int date, money;
        bool read;
    };
    static const Row rows[] = {
        {"system", 1, 7, true},  {"from2", 2, 3, true},   {"system", 3, 9, false}, {"from4", 4, 1, true},
        {"from5", 5, 0, true},   {"from6", 6, 0, true},   {"system", 7, 0, true},  {"from7", 8, 0, true},
        {"from8", 9, 0, true},   {"system", 10, 0, true}, {"system", 1, 7, true},  {"from9", 2, 3, true},
        {"system", 3, 9, false}, {"from10", 4, 1, false}, {"from11", 5, 0, true},  {"from12", 6, 0, true},
        {"system", 7, 0, true},  {"from13", 8, 0, true},  {"from14", 9, 0, true},  {"system", 10, 0, true}};
    std::vector<OVMail> list;
    int n = 0;
    // The number runs on through the whole table while the date comes from the row, so the
    // eleventh mail is "content11" with "date1".
    for (const Row& r : rows)
        list.emplace_back(r.from, "content" + std::to_string(++n), "date" + std::to_string(r.date), r.money, r.read);
    return list;
}

// Compares the whole sender text, case included, and keeps the order of the list; the samples give
// 8 mails.
std::vector<OVMail> OVMail::getSystemMail(const std::vector<OVMail>& list) {
    std::vector<OVMail> out;
    for (const OVMail& m : list)
        if (m.from == SYSTEM) out.push_back(m);
    return out;
}

// The exact complement of getSystemMail: a mail lands in one of the two lists, never both, and the
// samples give 12 here.
std::vector<OVMail> OVMail::getPlayerMail(const std::vector<OVMail>& list) {
    std::vector<OVMail> out;
    for (const OVMail& m : list)
        if (m.from != SYSTEM) out.push_back(m);
    return out;
}
