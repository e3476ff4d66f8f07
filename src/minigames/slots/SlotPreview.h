#pragma once
// Developer previews of the slot machine on a made-up signed-in user, without a server: each spin request is
// answered a moment later by the next of the preview's own answers, injected into the service router.
// "preview-slots" waits for the player; "preview-slots-spin" spins at once (a win on lines 1 and 4, its cycle
// after 3.5 s); "preview-slots-bonus" spins onto a bonus win, whose pick game opens 12 s later;
// "preview-slots-pick" opens the pick game at once, lifts the cover and picks an item.
namespace SlotPreview {

void registerScenes();

}  // namespace SlotPreview
