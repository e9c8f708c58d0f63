#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quarn {

/// A version's three numbers, unpacked, in which form versions can be ordered.
struct SystemVersion {
    int32_t Major = 0;
    int32_t Minor = 0;
    int32_t Build = 0;

    friend auto operator<=>(const SystemVersion&, const SystemVersion&) = default;
};

/// A version packed into 32 bits, and stored in that form: 8 bits of major on top, then 12 of minor and 12 of patch.
/// The caller keeps minor and patch below 4096; more spills into the part above.
class FVersion {
public:
    constexpr FVersion() = default;
    constexpr explicit FVersion(int32_t packed) : mValue(packed) {}
    constexpr FVersion(uint8_t major, uint16_t minor, uint16_t patch)
        : mValue(major << MAJOR_SHIFT | minor << MINOR_SHIFT | patch) {}

    /// From "1.2.3". Parts that are missing or are not numbers count as 0, and further ones are ignored.
    explicit FVersion(std::string_view text);

    constexpr uint8_t Major() const { return static_cast<uint8_t>(mValue >> MAJOR_SHIFT); }
    constexpr uint16_t Minor() const { return static_cast<uint16_t>(mValue >> MINOR_SHIFT & PART_MASK); }
    constexpr uint16_t Patch() const { return static_cast<uint16_t>(mValue & PART_MASK); }

    constexpr void SetMajor(uint8_t major) { *this = {major, Minor(), Patch()}; }
    constexpr void SetMinor(uint16_t minor) { *this = {Major(), minor, Patch()}; }
    constexpr void SetPatch(uint16_t patch) { *this = {Major(), Minor(), patch}; }

    constexpr explicit operator int32_t() const { return mValue; }
    constexpr SystemVersion ConvertSystemVersion() const { return {Major(), Minor(), Patch()}; }
    std::string ToString() const;

    friend bool operator==(const FVersion&, const FVersion&) = default;
    constexpr uint32_t GetHashCode() const { return static_cast<uint32_t>(mValue); }

private:
    static constexpr int MAJOR_SHIFT = 24;
    static constexpr int MINOR_SHIFT = 12;
    static constexpr int32_t PART_MASK = 0xFFF;

    int32_t mValue = 0;
};

} // namespace Quarn
