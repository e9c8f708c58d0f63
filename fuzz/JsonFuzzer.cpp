/*
 * Reads the input as JSON in one of four ways and, in all but one, writes the result again, so
 * that the writer is exercised too.
 */
#include "fuzz/FuzzSupport.h"
#include "serialization/json/FJson.h"
#include "tests/serialization/SampleRecords.h"

namespace {

using Quarn::FJson;

/// The first character chooses what the rest is read as.
void Read(char target, std::string_view text) {
    Sample::Everything record;
    switch (target) {
        case 'u': FJson::Serialize(FJson::Deserialize(text), FJson::WriteOptions::DefaultLog); break;
        case 'v': FJson::Serialize(FJson::Deserialize<std::vector<Quarn::FVector3>>(text)); break;
        // Fills a record that exists already, and writes nothing back.
        case 't': FJson::DeserializeToTarget(text, record); break;
        default: FJson::Serialize(FJson::Deserialize<Sample::Everything>(text), {.IsPolymorphic = true}); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sample::RegisterTypes();
    // `front` needs at least one character; a lone one leaves an empty text to read.
    if (const std::string_view text = Fuzz::TextOf(data, size); !text.empty()) {
        Fuzz::Accepts([&] { Read(text.front(), text.substr(1)); });
    }
    return 0;
}
