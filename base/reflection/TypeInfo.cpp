#include "base/reflection/TypeInfo.h"

#include <cstring>

#include "base/Errors.h"

namespace Quarn {
namespace {

template <class T>
int64_t Load(const void* value) {
    T number;
    std::memcpy(&number, value, sizeof number);
    return static_cast<int64_t>(number);
}

template <class T>
void Store(void* value, int64_t number) {
    const auto narrow = static_cast<T>(number);
    std::memcpy(value, &narrow, sizeof narrow);
}

} // namespace

void TypeInfo::RequireConstructor() const {
    if (Create == nullptr) {
        throw TypeError("no default constructor: " + FullName());
    }
}

std::string TypeInfo::Name() const {
    const std::string name = FullName();
    const size_t dot = name.rfind('.', name.find_first_of("[<"));
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

int64_t LoadInteger(const TypeInfo& type, const void* value) {
    switch (type.Kind) {
        case ETypeKind::Enum: return LoadInteger(*type.Element, value);
        case ETypeKind::Int8: return Load<int8_t>(value);
        case ETypeKind::Bool:
        case ETypeKind::UInt8: return Load<uint8_t>(value);
        case ETypeKind::Int16: return Load<int16_t>(value);
        case ETypeKind::Char:
        case ETypeKind::UInt16: return Load<uint16_t>(value);
        case ETypeKind::Int32: return Load<int32_t>(value);
        case ETypeKind::UInt32: return Load<uint32_t>(value);
        default: return Load<int64_t>(value);
    }
}

void StoreInteger(const TypeInfo& type, void* value, int64_t number) {
    switch (type.Size) {
        case sizeof(int8_t): return Store<int8_t>(value, number);
        case sizeof(int16_t): return Store<int16_t>(value, number);
        case sizeof(int32_t): return Store<int32_t>(value, number);
        default: return Store<int64_t>(value, number);
    }
}

} // namespace Quarn
