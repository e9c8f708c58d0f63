#pragma once

#include <cstdint>
#include <string>

#include "protocol/Records.h"

/// What the player sees of the simulation's records. Each row shares its sid with the record that it describes, and a
/// `Description` is a template for `BattleTextFormatter`.
namespace Game {

struct ActorViewCfg {
    uint32_t Sid = 0;
    /// The view turns with its actor only when this is above 0.
    float AngleSpeed = 0;
    std::string Name;
    /// The sprite name of the small icon.
    std::string Icon;
    /// The path of the large picture on cards.
    std::string ShowIcon;
    std::string Description;
    /// Its text has the key "battleJob" and this number.
    uint8_t Job = 0;
    /// The path of the model.
    std::string AssetPath;

    std::string FullAssetPath() const {
        return "Actors/" + AssetPath + "/" + AssetPath.substr(AssetPath.rfind('/') + 1);
    }

    static constexpr auto Fields() {
        using T = ActorViewCfg;
        return std::tuple{Field{1, "Sid", &T::Sid},           Field{2, "AngleSpeed", &T::AngleSpeed},
                          Field{3, "Name", &T::Name},         Field{4, "Icon", &T::Icon},
                          Field{5, "ShowIcon", &T::ShowIcon}, Field{6, "Description", &T::Description},
                          Field{7, "Job", &T::Job},           Field{8, "AssetPath", &T::AssetPath}};
    }
};

struct CompoViewCfg {
    uint32_t Sid = 0;
    std::string Name;
    std::string Icon;
    std::string Description;

    static constexpr auto Fields() {
        using T = CompoViewCfg;
        return std::tuple{Field{1, "Sid", &T::Sid}, Field{2, "Name", &T::Name}, Field{3, "Icon", &T::Icon},
                          Field{4, "Description", &T::Description}};
    }
};

struct EffectViewCfg {
    uint32_t Sid = 0;
    std::string Name;
    std::string Icon;
    std::string Description;
    /// Shown for as long as the effect lasts.
    std::string FXPath;
    std::string TriggerFXPath;

    static constexpr auto Fields() {
        using T = EffectViewCfg;
        return std::tuple{Field{1, "Sid", &T::Sid},       Field{2, "Name", &T::Name},
                          Field{3, "Icon", &T::Icon},     Field{4, "Description", &T::Description},
                          Field{5, "FXPath", &T::FXPath}, Field{6, "TriggerFXPath", &T::TriggerFXPath}};
    }
};

/// The visual on whoever is hit, by a hit record's `HitFXMaterialSid`.
struct FXMaterialCfg {
    uint32_t Sid = 0;
    std::string Path;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Sid", &FXMaterialCfg::Sid}, Field{2, "Path", &FXMaterialCfg::Path}};
    }
};

struct SkillViewCfg {
    uint32_t Sid = 0;
    std::string Name;
    std::string Icon;
    std::string Description;
    std::string StartFXAsset;
    std::string TriggerFXAsset;
    /// Shown on each target that the skill hits.
    std::string HitFXAsset;

    static constexpr auto Fields() {
        using T = SkillViewCfg;
        return std::tuple{Field{1, "Sid", &T::Sid},
                          Field{2, "Name", &T::Name},
                          Field{3, "Icon", &T::Icon},
                          Field{4, "Description", &T::Description},
                          Field{5, "StartFXAsset", &T::StartFXAsset},
                          Field{6, "TriggerFXAsset", &T::TriggerFXAsset},
                          Field{7, "HitFXAsset", &T::HitFXAsset}};
    }
};

} // namespace Game
