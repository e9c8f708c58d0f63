#include "base/collections/HSpan.h"

#include "base/logging/FDebug.h"

namespace Quarn::Detail {

void AssertCopyRange(int fromIndex, int fromLength, int destIndex, int destLength, int count) {
    const bool isNegative = fromIndex < 0 || destIndex < 0 || count < 0;
    FDebug::Assert(!isNegative && count <= fromLength - fromIndex && count <= destLength - destIndex,
                   "overflow, from:{0}/{1}, dest:{2}/{3}, count:{4}", fromIndex, fromLength, destIndex, destLength,
                   count);
}

} // namespace Quarn::Detail
