#pragma once
// The Mau Binh operations of the card views of the user's hand: a card dragged onto another's home area changes
// places with it (CardAction2); no tap.
class CardView;

namespace BinhCards {
// The drag of a hand card on, with the card's tap off; and both off.
void addEventTriggerBinh(CardView& card);
void removeEventTriggerBinh(CardView& card);
// Whether the table has a user's seat holding cards.
bool checkCards_Binh();
// The hand cards at the two positions change places in the hand and in their homes, and glide there in 0.1 s;
// false (nothing changes) for a position outside the hand.
bool swapCardPos_Binh(int index1, int index2);
}  // namespace BinhCards
