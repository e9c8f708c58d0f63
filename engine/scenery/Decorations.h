#pragma once

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace Quarn {

/// Turns its node for ever.
class AutoRotary final : public Platform::Component {
public:
    static constexpr std::string_view MAIN_FIELD = "vector";

    /// Degrees a second about each of the node's own axes.
    Platform::Vec3 vector{0};

    static constexpr auto Fields() { return std::tuple{Field{"vector", &AutoRotary::vector}}; }

protected:
    void OnUpdate() override;
};

/// Moves its node away from where it started and back, at an even pace, along the world's x and y.
class Rulemovement final : public Platform::Component {
public:
    float x_length = 1;
    float x_speed = 1;
    float y_length = 1;
    float y_speed = 1;
    Platform::Vec3 oldPostion{0};

    static constexpr auto Fields() {
        return std::tuple{Field{"x_length", &Rulemovement::x_length}, Field{"x_speed", &Rulemovement::x_speed},
                          Field{"y_length", &Rulemovement::y_length}, Field{"y_speed", &Rulemovement::y_speed}};
    }

protected:
    void OnStart() override;
    void OnUpdate() override;
};

/// Slides the texture of its node's renderer, which gets a material of its own for that.
class UVScroll final : public Platform::Component {
public:
    float SpeedX = 0;
    float SpeedY = 0;
    float Direction = 1;
    Platform::AssetRef<Platform::Material> material;
    float deltX = 0;
    float deltY = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"SpeedX", &UVScroll::SpeedX}, Field{"SpeedY", &UVScroll::SpeedY},
                          Field{"Direction", &UVScroll::Direction}};
    }

protected:
    void OnStart() override;
    void OnUpdate() override;
};

} // namespace Quarn
