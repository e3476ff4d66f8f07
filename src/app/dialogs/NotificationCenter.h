#pragma once
// The notice bar of a scene (the scene object "NotificationBar"): server notices in their colours, and between
// them the standing message or, without one, the rotating hints. A text narrower than the bar (1000 units) stands
// still for 8 s a pass; a wider one scrolls through from the right, 2.2 units a fixed step, once a pass. A notice
// goes back to the standing message when its passes run out, or a short one when its time (0: none) is up.
//
// NotificationCenterFallingStyle is the plainer bar of some screens: no colours, no game-notice switch, and its
// first text comes from its own fixed step.
//
// The object ("prefabs/NotificationBar") names its text "Mask/Text"; "Mask" clips it to the bar.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

// What both bars share: the text, its passes and its place.
class NoticeBarBase : public engine::Behaviour {
  public:
    static constexpr float BAR_WIDTH = 1000;  // the bar's width unless its screen gives another
    // The bar's width: a text this wide or wider scrolls.
    float barWidth() const;
    static constexpr float STILL_TIME = 8;  // how long a short text stands
    static constexpr float SCROLL_STEP = 2.2f;

    engine::Ref<engine::Text> content;
    int repeat = 0;
    int repeatCount = 0;
    float showedTime = 0;
    float maxTime = 0;
    float textWidth = 0;

    void awake() override;
    // Places the text where a scrolling text enters, right of the bar.
    void setInitPosition();
    void showInfo() {}
    virtual void showStaticMessage() = 0;

  protected:
    // Starts a text's passes: its width is read now.
    void begin(int repeatTimes, float maxSeconds);
    // One fixed step of a shown text.
    void step();
    float textX() const;
    void setTextX(float x);

  private:
    float passStart_ = 0;  // showedTime when the short text's current pass began
};

class NotificationCenter : public NoticeBarBase {
  public:
    enum class Type { normal = 0, special = 1, red = 2, yellow = 3 };
    static constexpr float STATIC_GUARD = 2;  // a standing message is not shown again sooner

    // The standing message (set by the service router).
    static inline std::string staticMessage;
    // The operator's switch for game notices (the update information's "gamenotification"): off until a
    // configuration document turns it on, and the bar shows only while it is on.
    static bool gameNotificationOn();

    std::string onShowText;
    // A standing message was shown less than 2 s ago.
    bool justshow() const;

    void start() override;
    void fixedUpdate() override;
    void showStaticMessage() override;
    void setText(const std::string& value);
    void showNotification(Type type, int repeatTimes, float maxSeconds);

  private:
    double justShownAt_ = -1;
};

class NotificationCenterFallingStyle : public NoticeBarBase {
  public:
    static inline std::string staticMessage;

    void start() override;
    void fixedUpdate() override;
    void showStaticMessage() override;
    void setText(const std::string& value);
    void showNotification(int repeatTimes, float maxSeconds);
};
