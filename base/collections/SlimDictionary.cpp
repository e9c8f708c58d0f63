/*
 * Raises the InvalidOperationError that ends a SlimDictionary look-up or removal on a broken
 * bucket chain.
 */
#include "base/collections/SlimDictionary.h"

namespace Quarn::Detail {

void ThrowBrokenChain(const char* text) {
    throw InvalidOperationError(text);
}

} // namespace Quarn::Detail
