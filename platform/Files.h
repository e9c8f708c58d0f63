#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Whole files. What the system refuses is an `IOError` that names the file.
class Files {
public:
    enum class EReaders : uint8_t { Anyone, Owner };

    static std::vector<uint8_t> Read(const std::string& path);

    /// Whatever stops the program, the file is afterwards either the old one or the new one, whole.
    static void Replace(const std::string& path, std::span<const uint8_t> bytes, EReaders readers = EReaders::Anyone);

    /// Empty when there is no such file.
    static std::optional<uint64_t> SizeOf(const std::string& path);

    /// With one "/" between the two.
    static std::string Join(std::string_view folder, std::string_view name);
};

} // namespace Platform
