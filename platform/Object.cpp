#include "platform/Object.h"

#include "base/text/DemangledName.h"

namespace Platform {

std::string SimpleTypeName(const std::type_info& type) {
    const std::string name = Quarn::DemangledName(type);
    // The search ends at the first '<', so colons in template arguments do not count: "A::B<C::D>"
    // gives "B<C::D>".
    const size_t colon = name.rfind(':', name.find('<'));
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

} // namespace Platform
