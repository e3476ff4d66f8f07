#pragma once
// The one sound player of the application: kept across scene changes, it plays the short clips of every scene on
// an effects source and an emotion source (so an emotion sound does not cut an effect). Every play first asks
// the stored sound switch. Main thread.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Behaviour {
  public:
    static SoundManager* instance;

    engine::AudioSource* efxSource = nullptr;
    engine::AudioSource* emoSource = nullptr;
    engine::AudioSource* musicSource = nullptr;  // nothing plays on it
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;

    // Clip names (sound assets); an empty name plays nothing.
    std::string danhbai = "danhbai", nhat = "nhat", bet = "bet", message = "message", finished = "finished",
                binhlung = "binhlung", knock = "knock", shuffle = "shuffle", tala_u = "tala_u", tala_mom = "tala_mom",
                to = "to", bocbai = "bocbai", habai = "habai", guibai = "guibai", haine = "haine",
                thuadicung = "thuadicung", dodi = "dodi", mayhabuoi = "mayhabuoi", chetmayne = "chetmayne",
                silent = "silent", nemcachua = "nemcachua", nemtrung = "nemtrung", nembom = "nembom", tatdep = "tatdep",
                gobua = "gobua", tangbia = "tangbia";

    // Whether sound is on; the stored switch unless a test says otherwise.
    static inline std::function<bool()> soundOn;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void PlaySingle(const std::string& clip);
    void PlayEmouSound(const std::string& clip);
    // One clip at random at a random pitch on the effects source; the pitch stays for later effects. It does not
    // ask the sound switch: its callers do.
    void RandomizeSfx(const std::vector<std::string>& clips);

    static void playDanhbai();
    static void playButtonClicked();
    static void playNhatAudio();
    static void playBetAudio();
    static void playMessage();
    static void playFinished();
    static void playBinhlung();
    static void playKnock();
    static void playShuffle();
    static void playTala_u();
    static void playTala_mom();
    static void play_to();
    static void play_boc();
    static void play_ha();
    static void play_gui();
    static void playHaiNeAudio();
    static void playListAudio();
    static void playNemCaChua();
    static void playNemTrung();
    static void playNemBom();
    static void playTatDep();
    static void playGoBua();
    static void playTangBia();

  private:
    static bool on();
    static void effect(std::string SoundManager::*clip);
    static void emotion(std::string SoundManager::*clip);
    std::mt19937 random{std::random_device{}()};
    bool duplicate = false;
};
