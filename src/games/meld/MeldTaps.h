#pragma once
// The meld tables' bindings of a hand card: the drag that re-orders the user's hand, with the table's tap. Ta La
// keeps the button's other listeners and adds its tap (outside the lay phase one card at a time: the others go
// down); Dummy's tap replaces them and goes to the table's automatic choice first. Removing them at Ta La takes
// the button away too.
class CardView;

namespace MeldTaps {

void addEventTriggerTaLa(CardView& card);
void addEventTriggerDummy(CardView& card);
void removeEventTriggerTaLa(CardView& card);
void removeEventTriggerDummy(CardView& card);

}  // namespace MeldTaps
