#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "serialization/encoder/CRC32.h"

namespace Platform {

/// The name of a material property, in a form that compares at once.
class PropertyId {
public:
    constexpr explicit PropertyId(std::string_view name) : mChecksum(Quarn::CRC32::Encode(name)) {}

    friend constexpr bool operator==(PropertyId, PropertyId) = default;

private:
    uint32_t mChecksum;
};

/// Arrays of four-float vectors by property name. Given to an instanced draw, "_Color" tints each copy.
class PropertyBlock {
public:
    /// Copies the values. Setting as many again allocates nothing.
    void SetVectors(PropertyId id, std::span<const glm::vec4> values);
    /// Empty when the property was never set.
    std::span<const glm::vec4> Vectors(PropertyId id) const;

private:
    struct Property {
        PropertyId Id;
        std::vector<glm::vec4> Values;
    };

    std::vector<Property> mProperties;
};

} // namespace Platform
