#include "engine/assets/AssetLoaderInfo.h"
#include "fuzz/FuzzSupport.h"
#include "serialization/DataSerializer.h"

using Quarn::AssetLoaderInfo;
using Quarn::DataSerializer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AssetLoaderInfo index;
    if (Fuzz::Accepts([&] { DataSerializer::Deserialize(index, std::span(data, size)); })) {
        // An index that was accepted is written to the writable store, and must come back the same.
        AssetLoaderInfo again;
        DataSerializer::Deserialize(again, DataSerializer::Serialize(index).Span());
        Fuzz::Require(again.Version == index.Version && again.AssetMetas == index.AssetMetas);
    }
    return 0;
}
