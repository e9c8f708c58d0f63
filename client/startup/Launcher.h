#pragma once

#include <vector>

#include "client/startup/SysCfg.h"
#include "platform/scene/Component.h"

namespace Game {

/// The heart of the first scene: it chooses the configuration, drives every service once a frame in a fixed order, and
/// closes the connections at the end.
class Launcher : public Platform::Component {
public:
    std::vector<SysCfg> SystemConfigures;
    int32_t ConfigureIndex = 0;
    std::string AnalyticsKey;

    static constexpr auto Fields() {
        using Quarn::Field;
        return std::tuple{Field{"SystemConfigures", &Launcher::SystemConfigures},
                          Field{"ConfigureIndex", &Launcher::ConfigureIndex},
                          Field{"AnalyticsKey", &Launcher::AnalyticsKey}};
    }

    /// The configuration at `ConfigureIndex`; an `IndexError` when there is none.
    SysCfg& Chosen();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
};

} // namespace Game
