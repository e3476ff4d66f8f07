#pragma once
// The mobile-analytics SDK, of which the client reads only the mobile carrier's name. A desktop has no carrier.
#include <string>

namespace engine {

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    // Empty when no carrier is known.
    virtual std::string carrierName() = 0;
};

class StandInAnalyticsService : public AnalyticsService {
  public:
    std::string carrierName() override { return carrier; }
    std::string carrier;  // tests set one
};

}  // namespace engine
