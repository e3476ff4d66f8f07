#include "app/dialogs/NotificationCenter.h"

#include "app/Hints.h"
#include "app/records/PaymentManager.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Text.h"

namespace {

engine::Colour colourOf(NotificationCenter::Type type) {
    switch (type) {
        case NotificationCenter::Type::red:
            return engine::Colour::rgba(255, 114, 0);
        case NotificationCenter::Type::special:
            return engine::Colour::rgba(55, 255, 0);
        case NotificationCenter::Type::yellow:
            return engine::Colour::rgba(255, 255, 0);
        case NotificationCenter::Type::normal:
            break;
    }
    return engine::Colour::white();
}

// The standing message when it says something (more than one character), else the next hint, else none.
bool standingText(const std::string& message, std::string& out) {
    if (message.size() > 1) {
        out = message;
        return true;
    }
    if (Hints::hints.empty()) return false;
    Debug::Log("Call Hints.getNextHint ()");
    out = Hints::getNextHint();
    return true;
}

}  // namespace

// --- both bars ----------------------------------------------------------------------------------------------

void NoticeBarBase::awake() {
    content = bind<engine::Text>("Mask/Text");
}

float NoticeBarBase::barWidth() const {
    const float w = node().transform().size().x;
    return w > 0 ? w : BAR_WIDTH;
}

float NoticeBarBase::textX() const {
    return content ? content->node().transform().anchoredPosition().x : 0;
}

void NoticeBarBase::setTextX(float x) {
    if (content) content->node().transform().setAnchoredPosition({x, 0});
}

void NoticeBarBase::setInitPosition() {
    setTextX((textWidth + barWidth()) * 0.5f);
}

void NoticeBarBase::begin(int repeatTimes, float maxSeconds) {
    repeatCount = 0;
    repeat = repeatTimes;
    maxTime = maxSeconds;
    showedTime = 0;
    passStart_ = 0;
    textWidth = content ? content->preferredWidth() : 0;
    if (content) {
        // The text's node is as wide as the text, so its place is the place of the text's middle.
        auto& t = content->node().transform();
        t.setSize({textWidth, t.size().y});
    }
    if (textWidth < barWidth())
        setTextX(0);
    else
        setInitPosition();
}

void NoticeBarBase::step() {
    showedTime += engine::Time::fixedDeltaTime();
    if (textWidth < barWidth()) {
        // A short text stands 8 s for each of its passes, as a long one scrolls through once for each, and goes
        // when its time (if it has one) is up.
        if (maxTime > 0 && showedTime > maxTime) {
            showStaticMessage();
        } else if (showedTime - passStart_ > STILL_TIME) {
            ++repeatCount;
            if (repeatCount >= repeat)
                showStaticMessage();
            else
                passStart_ = showedTime;
        }
        return;
    }
    setTextX(textX() - SCROLL_STEP);
    if (textX() < -(textWidth + barWidth()) * 0.5f) {
        ++repeatCount;
        if (repeatCount < repeat)
            setInitPosition();
        else
            showStaticMessage();
    }
}

// --- the notice bar -----------------------------------------------------------------------------------------

bool NotificationCenter::gameNotificationOn() {
    return PaymentManager::gamenotification;
}

bool NotificationCenter::justshow() const {
    return justShownAt_ >= 0 && engine::Time::timeExact() - justShownAt_ < STATIC_GUARD;
}

void NotificationCenter::start() {
    repeat = 0;
    repeatCount = 0;
    showStaticMessage();
}

void NotificationCenter::showStaticMessage() {
    if (justshow()) return;
    // A time stamp rather than a timer: a bar that hides itself keeps no routine running, and the guard still ends.
    justShownAt_ = engine::Time::timeExact();
    std::string text;
    if (!standingText(staticMessage, text)) {
        node().setActive(false);
        return;
    }
    setText(text);
    showNotification(Type::normal, 1, 0);
}

void NotificationCenter::setText(const std::string& value) {
    onShowText = value;
    if (content) content->setText(value);
}

void NotificationCenter::showNotification(Type type, int repeatTimes, float maxSeconds) {
    if (!gameNotificationOn()) {
        node().setActive(false);
        return;
    }
    node().setActive(true);
    begin(repeatTimes, maxSeconds);
    if (content) content->setColour(colourOf(type));
}

void NotificationCenter::fixedUpdate() {
    if (onShowText.empty()) return;
    step();
}

// --- the falling-style bar ----------------------------------------------------------------------------------

void NotificationCenterFallingStyle::start() {
    repeat = 0;
    repeatCount = 0;
}

void NotificationCenterFallingStyle::showStaticMessage() {
    std::string text;
    if (!standingText(staticMessage, text)) {
        node().setActive(false);
        return;
    }
    setText(text);
    showNotification(1, 0);
}

void NotificationCenterFallingStyle::setText(const std::string& value) {
    if (content) content->setText(value);
}

void NotificationCenterFallingStyle::showNotification(int repeatTimes, float maxSeconds) {
    node().setActive(true);
    begin(repeatTimes, maxSeconds);
}

void NotificationCenterFallingStyle::fixedUpdate() {
    step();
}
