#pragma once

#include "base/reflection/Field.h"
#include "platform/Color.h"
#include "platform/Maths.h"
#include "platform/assets/Asset.h"
#include "platform/graphics/Texture.h"
#include "platform/render/PropertyBlock.h"

namespace Platform {

enum class EMaterialKind : uint8_t {
    Lit,
    Unlit,
    /// Unlit, and covers by its alpha.
    Transparent,
    /// Unlit, and only adds light.
    Additive,
    /// Transparent, with a bright frame along the edge of the texture square: the tiles of a grid.
    Framed,
};

/// How a mesh's surface looks. Its properties are set by name; a name that it lacks is a `KeyNotFoundError`.
class Material final : public Asset {
public:
    static constexpr std::string_view TYPE_NAME = "Material";

    /// Multiplies the vertex colours.
    static constexpr PropertyId COLOR{"_Color"};
    /// The colour of the parts that show whose side a figure is on.
    static constexpr PropertyId TEAM{"_Team"};
    /// From 0 to 1: flashes the surface white.
    static constexpr PropertyId HIT{"_Hit"};
    /// The strength of the rim light.
    static constexpr PropertyId RIM{"_Rim"};
    static constexpr PropertyId MAIN_TEXTURE{"_MainTex"};

    EMaterialKind Kind = EMaterialKind::Lit;

    static constexpr auto Fields() {
        using Quarn::Field;
        return std::tuple{Field{"Kind", &Material::Kind},   Field{"_Color", &Material::mColor},
                          Field{"_Team", &Material::mTeam}, Field{"_Hit", &Material::mHit},
                          Field{"_Rim", &Material::mRim},   Field{"_MainTex", &Material::mMainTexture}};
    }

    /// A material that starts out alike and then changes on its own.
    AssetRef<Material> Copy() const { return std::make_shared<Material>(*this); }

    bool IsBlended() const { return Kind != EMaterialKind::Lit && Kind != EMaterialKind::Unlit; }

    float GetFloat(PropertyId id) const { return this->*FloatMember(id); }
    void SetFloat(PropertyId id, float value) { this->*FloatMember(id) = value; }
    Color GetColor(PropertyId id) const { return this->*ColorMember(id); }
    void SetColor(PropertyId id, Color value) { this->*ColorMember(id) = value; }

    /// Null when the surface has only its colours.
    const AssetRef<Texture>& GetTexture(PropertyId id) const;
    void SetTexture(PropertyId id, AssetRef<Texture> texture);
    /// Added to the texture coordinates.
    Vec2 GetTextureOffset(PropertyId id) const;
    void SetTextureOffset(PropertyId id, Vec2 offset);

private:
    static float Material::*FloatMember(PropertyId id);
    static Color Material::*ColorMember(PropertyId id);

    Color mColor = Colors::WHITE;
    Color mTeam{0.21F, 0.66F, 1};
    float mHit = 0;
    float mRim = 1;
    AssetRef<Texture> mMainTexture;
    Vec2 mMainTextureOffset{0};
};

} // namespace Platform
