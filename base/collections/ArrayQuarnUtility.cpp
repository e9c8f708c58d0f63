#include "base/collections/ArrayQuarnUtility.h"

#include "base/reflection/AnyValue.h"

namespace Quarn {

std::vector<AnyValue> ArrayQuarnUtility::CreateFullElements(const TypeInfo& type, int length) {
    std::vector<AnyValue> instances(static_cast<size_t>(length));
    std::generate(instances.begin(), instances.end(), [&] { return AnyValue::New(type); });
    return instances;
}

} // namespace Quarn
