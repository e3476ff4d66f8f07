/*
 * Static play functions pass a pointer to a clip-name member to effect or emotion, which forward
 * to the one live instance, if there is one. That instance is set in awake, together with the
 * three audio source children, and cleared in onDestroy. PlaySingle and PlayEmouSound ask the
 * sound switch themselves, while RandomizeSfx relies on playHaiNeAudio and playListAudio to have
 * asked it.
 */
#include "app/SoundManager.h"

#include "app/DB.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/AudioSource.h"

SoundManager* SoundManager::instance = nullptr;

void SoundManager::awake() {
    // The first player stays for the whole run; a copy that a later scene brings removes itself when it starts
    // (not here: its node is still being built).
    if (instance && instance != this) {
        // Returning here leaves the copy without audio sources and leaves instance untouched;
        // start reads the flag and destroys the node.
        duplicate = true;
        return;
    }
    instance = this;
    engine::Scenes::keepAcrossLoads(node());
    efxSource = &node().addChild("efxSource").add<engine::AudioSource>();
    emoSource = &node().addChild("emoSource").add<engine::AudioSource>();
    musicSource = &node().addChild("musicSource").add<engine::AudioSource>();
}

void SoundManager::start() {
    if (duplicate) node().destroy();
}

void SoundManager::onDestroy() {
    // A destroyed duplicate must not clear the pointer to the player that stays.
    if (instance == this) instance = nullptr;
}

bool SoundManager::on() {
    return soundOn ? soundOn() : DB::getInstance().getSettingSoundOn();
}

void SoundManager::PlaySingle(const std::string& clip) {
    if (!on() || clip.empty() || !efxSource) return;
    efxSource->setClip(clip);
    efxSource->play();
}

void SoundManager::PlayEmouSound(const std::string& clip) {
    if (!on() || clip.empty() || !emoSource) return;
    emoSource->setClip(clip);
    emoSource->play();
}

void SoundManager::RandomizeSfx(const std::vector<std::string>& clips) {
    // The empty check also protects the next line, where size() - 1 would wrap round to a huge
    // bound.
    if (clips.empty() || !efxSource) return;
    std::size_t i = std::uniform_int_distribution<std::size_t>(0, clips.size() - 1)(random);
    // The real distribution leaves out its upper bound, so nextafter moves it one float up and
    // highPitchRange itself can be drawn.
    float pitch = std::uniform_real_distribution<float>(lowPitchRange, std::nextafter(highPitchRange, 2.0f))(random);
    efxSource->setPitch(pitch);
    // An empty name is a silent draw, but the new pitch has already been set on the source.
    if (clips[i].empty()) return;
    efxSource->setClip(clips[i]);
    efxSource->play();
}

// Taking a member pointer instead of a string lets the clip name be read only after instance has
// been checked, and as it stands at that moment.
void SoundManager::effect(std::string SoundManager::*clip) {
    if (instance) instance->PlaySingle(instance->*clip);
}

void SoundManager::emotion(std::string SoundManager::*clip) {
    if (instance) instance->PlayEmouSound(instance->*clip);
}

void SoundManager::playDanhbai() {
    effect(&SoundManager::danhbai);
}
void SoundManager::playButtonClicked() {
    // Buttons share the clip of playDanhbai, so changing that name changes both sounds.
    effect(&SoundManager::danhbai);
}
void SoundManager::playNhatAudio() {
    effect(&SoundManager::nhat);
}
void SoundManager::playBetAudio() {
    effect(&SoundManager::bet);
}
void SoundManager::playMessage() {
    effect(&SoundManager::message);
}
void SoundManager::playFinished() {
    effect(&SoundManager::finished);
}
void SoundManager::playBinhlung() {
    effect(&SoundManager::binhlung);
}
void SoundManager::playKnock() {
    effect(&SoundManager::knock);
}
void SoundManager::playShuffle() {
    effect(&SoundManager::shuffle);
}
void SoundManager::playTala_u() {
    effect(&SoundManager::tala_u);
}
void SoundManager::playTala_mom() {
    effect(&SoundManager::tala_mom);
}
void SoundManager::play_to() {
    effect(&SoundManager::to);
}
void SoundManager::play_boc() {
    effect(&SoundManager::bocbai);
}
void SoundManager::play_ha() {
    effect(&SoundManager::habai);
}
void SoundManager::play_gui() {
    effect(&SoundManager::guibai);
}
void SoundManager::playNemCaChua() {
    emotion(&SoundManager::nemcachua);
}
void SoundManager::playNemTrung() {
    emotion(&SoundManager::nemtrung);
}
void SoundManager::playNemBom() {
    emotion(&SoundManager::nembom);
}
void SoundManager::playTatDep() {
    emotion(&SoundManager::tatdep);
}
void SoundManager::playGoBua() {
    emotion(&SoundManager::gobua);
}
void SoundManager::playTangBia() {
    emotion(&SoundManager::tangbia);
}

void SoundManager::playHaiNeAudio() {
    // With a single clip in the list only the pitch varies from one play to the next.
    if (instance && on()) instance->RandomizeSfx({instance->haine});
}

void SoundManager::playListAudio() {
    if (instance && on())
        instance->RandomizeSfx(
            {instance->thuadicung, instance->dodi, instance->mayhabuoi, instance->chetmayne, instance->silent});
}
