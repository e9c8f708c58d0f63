#include "fuzz/FuzzSupport.h"
#include "serialization/json/FJson.h"
#include "tests/serialization/SampleRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sample::RegisterTypes();
    // The packs that a script holds are of the first form, so both readers are reached.
    Fuzz::Accepts([&] { Quarn::FJson::Deserialize<Quarn::ScriptPackV2>(Fuzz::TextOf(data, size)).Serialize(); });
    return 0;
}
