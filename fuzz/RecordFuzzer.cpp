#include "fuzz/FuzzSupport.h"
#include "serialization/DataSerializer.h"
#include "tests/serialization/SampleRecords.h"

namespace {

using Quarn::ByteStream;
using Quarn::DataSerializer;

ByteStream Rewritten(std::span<const uint8_t> bytes) {
    Sample::Everything record;
    DataSerializer::Deserialize(record, bytes);
    return DataSerializer::Serialize(record);
}

/// What we wrote must read back. It takes two passes to come round: a missing array reads back as an empty one, which
/// is left out.
void CheckRoundTrip(const Sample::Everything& record) {
    ByteStream written;
    if (Fuzz::Accepts([&] { DataSerializer::Serialize(record, written); })) {
        const ByteStream settled = Rewritten(written);
        Fuzz::Require(Rewritten(Rewritten(settled)).Equals(settled));
    }
}

/// The first byte chooses one of the reads that no field of the sample record reaches.
void ReadPlainValues(ByteStream stream) {
    switch (stream.Read<uint8_t>() % 4) {
        case 0: stream.ReadAndDecompression(); break;
        case 1: stream.ReadStrings(); break;
        case 2: stream.ReadStringWithoutHead(); break;
        default: stream.ReadObject(Quarn::TypeOf<std::map<std::string, std::vector<Sample::Item>>>()); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sample::RegisterTypes();
    const std::span bytes(data, size);
    Sample::Everything record;
    if (Fuzz::Accepts([&] { DataSerializer::Deserialize(record, bytes); })) {
        CheckRoundTrip(record);
        Fuzz::Accepts([&] { record.Pack.New(); });
    } else {
        Fuzz::Accepts([&] { ReadPlainValues(ByteStream(bytes)); });
    }
    return 0;
}
