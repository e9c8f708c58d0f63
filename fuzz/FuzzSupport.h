#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "base/Errors.h"

namespace Fuzz {

/// Runs a reader and answers whether it accepted its input. Refusing it with one of our errors is fine; any other
/// exception ends the run as a finding.
template <class Reader>
bool Accepts(Reader&& read) {
    try {
        read();
        return true;
    } catch (const Quarn::Error&) {
        return false;
    }
}

inline void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

inline std::string_view TextOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace Fuzz
