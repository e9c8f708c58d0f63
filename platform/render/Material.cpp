/*
 * Maps property names to the fields of a material. The header's getters and setters go through the
 * member pointers chosen here, so one lookup serves both reading and writing.
 */
#include "platform/render/Material.h"

namespace Platform {
namespace {

// `type` completes the message, as in "materials have no colour of that name".
void RequireKnown(bool isKnown, const char* type) {
    if (!isKnown) {
        throw Quarn::KeyNotFoundError(std::string("materials have no ") + type + " of that name");
    }
}

} // namespace

float Material::*Material::FloatMember(PropertyId id) {
    // The check has to come first, because the choice below takes every name other than `HIT` for
    // `RIM`.
    RequireKnown(id == HIT || id == RIM, "number");
    return id == HIT ? &Material::mHit : &Material::mRim;
}

Color Material::*Material::ColorMember(PropertyId id) {
    RequireKnown(id == COLOR || id == TEAM, "colour");
    return id == COLOR ? &Material::mColor : &Material::mTeam;
}

const AssetRef<Texture>& Material::GetTexture(PropertyId id) const {
    RequireKnown(id == MAIN_TEXTURE, "texture");
    return mMainTexture;
}

void Material::SetTexture(PropertyId id, AssetRef<Texture> texture) {
    RequireKnown(id == MAIN_TEXTURE, "texture");
    mMainTexture = std::move(texture);
}

Vec2 Material::GetTextureOffset(PropertyId id) const {
    RequireKnown(id == MAIN_TEXTURE, "texture");
    return mMainTextureOffset;
}

void Material::SetTextureOffset(PropertyId id, Vec2 offset) {
    RequireKnown(id == MAIN_TEXTURE, "texture");
    mMainTextureOffset = offset;
}

} // namespace Platform
