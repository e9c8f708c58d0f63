#pragma once

#include <string>

#include "base/reflection/EnumNames.h"
#include "base/reflection/Field.h"

namespace Game {

/// Where a build finds its servers, and how it is distributed. The first scene lists the configurations.
struct SysCfg {
    enum class EChannel : int32_t { None, Orvan, _Kiron };

    friend constexpr Quarn::EnumTable NamesOf(EChannel) {
        using enum EChannel;
        return Quarn::EnumNames<None, Orvan, _Kiron>();
    }

    /// The one of this run, chosen by the `Launcher`.
    static SysCfg I;

    std::string GameServerHost;
    int32_t GameServerPort = 0;
    /// The address of the remote asset store; empty for none.
    std::string AssetCDN;
    bool EnableLogViewer = false;
    EChannel Channel = EChannel::None;
    /// The game's id on the platform of its channel.
    std::string PlatformId;

    static constexpr auto Fields() {
        using Quarn::Field;
        return std::tuple{Field{"GameServerHost", &SysCfg::GameServerHost},
                          Field{"GameServerPort", &SysCfg::GameServerPort},
                          Field{"AssetCDN", &SysCfg::AssetCDN},
                          Field{"EnableLogViewer", &SysCfg::EnableLogViewer},
                          Field{"Channel", &SysCfg::Channel},
                          Field{"PlatformId", &SysCfg::PlatformId}};
    }
};

inline SysCfg SysCfg::I;

} // namespace Game
