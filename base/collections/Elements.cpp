#include "base/collections/Elements.h"

#include <algorithm>
#include <limits>

#include <fmt/core.h>

#include "base/Errors.h"
#include "base/math/MathEx.h"

namespace Quarn::Detail {

void ThrowOutOfRange(int64_t index, int64_t count) {
    throw IndexError(fmt::format("{}/{}", index, count));
}

void CheckRoom(int start, int count, size_t length) {
    const int64_t end = int64_t{start} + count;
    if (start < 0 || count < 0 || std::cmp_greater(end, length)) {
        ThrowOutOfRange(start < 0 ? start : end, static_cast<int64_t>(length));
    }
}

int CapacityFor(int64_t count, int minimum) {
    const int64_t capacity = MathEx::GetNextPowerOfTwo(std::max<int64_t>(count, minimum));
    if (capacity > std::numeric_limits<int>::max()) {
        throw InvalidOperationError("capacity overflow");
    }
    return static_cast<int>(capacity);
}

} // namespace Quarn::Detail
