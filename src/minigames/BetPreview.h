#pragma once
// Developer previews of the football and lottery panels on made-up replies, each a tab hub on the hub
// previews' made-up user: "preview-hub-bongda-bet" (the match list with the bet dialog open on 1,000 Gold),
// "preview-hub-bongda-history", "preview-hub-bongda-top", "preview-hub-xoso-result" (the results board),
// "preview-hub-xoso-bet" (the bet panel and both histories) and "preview-hub-xoso-top".
class BetPreview {
  public:
    static void registerScenes();
};
