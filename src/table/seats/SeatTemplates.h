#pragma once
// The templates of the seats by resource path: the seat view ("prefabs/Character"), its chat bubble and chat line,
// and a flying thrown item.
//
// The seat view, 156 x 160, from the back: the VIP light behind the picture ("vipbg", with the VIP decorations
// "bg", "bg1", "bg2"); the picture's panel ("Panel", which the turn look enlarges) with the timer ring
// ("Panel/Circle") and the picture in its frame ("Panel/Panel/Avatar"); the curtain over the picture ("Curtain");
// the status text ("BoLuot"); the emoticon ("emo"); the two hole cards ("Card1", "Card2"); the plate with the name,
// the gold and the host's crown ("NameBG/Name", "NameBG/ag", "NameBG/hosticon") and the VIP level on it
// ("NameBG/Image/vip"); the result badge ("WinnerImage/Text"); the win mark ("win_mark"); and the
// floating gold-change label ("Winning"). A tap on the seat is the root's button.
class SeatTemplates {
  public:
    static void registerAll();
};
