/*
 * Stores vector arrays by property in a plain list that is searched from the front, with one entry
 * for each name.
 */
#include "platform/render/PropertyBlock.h"

#include <algorithm>

namespace Platform {

void PropertyBlock::SetVectors(PropertyId id, std::span<const glm::vec4> values) {
    const auto known = std::ranges::find(mProperties, id, &Property::Id);
    Property& property = known != mProperties.end() ? *known : mProperties.emplace_back(Property{id, {}});
    // `assign` reuses the storage it has, so a span handed out earlier may show new values or
    // dangle.
    property.Values.assign(values.begin(), values.end());
}

std::span<const glm::vec4> PropertyBlock::Vectors(PropertyId id) const {
    const auto known = std::ranges::find(mProperties, id, &Property::Id);
    return known != mProperties.end() ? std::span(known->Values) : std::span<const glm::vec4>();
}

} // namespace Platform
