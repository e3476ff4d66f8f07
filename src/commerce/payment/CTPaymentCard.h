#pragma once
// The tab hub's card top-up panel ("payment_Card"): three carrier buttons, the PIN and the serial, and the top-up
// button; the request and its reply go through CardTopUp, read by this edition's column.
#include <string>

#include "engine/Ref.h"
#include "hub/HubPanel.h"

namespace engine {
class Image;
class InputField;
class Text;
}  // namespace engine

class CTPaymentCard : public HubPanel {
  public:
    static constexpr const char* NAME = "payment_Card";
    static CTPaymentCard& make(engine::Node& panel);

    void init();
    void setSelectedImg(engine::Image* image);
    // Checks the carrier, the PIN and the serial in that order, then sends.
    void buy();
    void napthe(const std::string& pin, const std::string& serial, const std::string& provider);
    static void logFBEventPaymentOK(const std::string& provider);

    engine::Ref<engine::Image> ImgViettel, ImgMobi, ImgVina;
    engine::Ref<engine::InputField> inputPIN, inputSerial;
    engine::Ref<engine::Text> message, TextPIN, TextSerial, TextBuy;
    std::string selectedProvider;
};
