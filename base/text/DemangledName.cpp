#include "base/text/DemangledName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace Quarn {

std::string DemangledName(const std::type_info& type) {
    const auto release = [](char* text) { std::free(text); };
    const std::unique_ptr<char, decltype(release)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr));
    return name != nullptr ? name.get() : type.name();
}

} // namespace Quarn
