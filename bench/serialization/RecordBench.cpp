/*
 * Compares DataSerializer with protobuf on the same hero: writing, reading, and both in turn.
 * MakeHero is the one source of the values, and MakeBaselineHero copies them into the generated
 * message, so both sides carry equal data. What a benchmark builds before its loop is not timed.
 */
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Hero.pb.h"
#include "serialization/DataSerializer.h"

namespace {

using Quarn::ByteStream;
using Quarn::DataSerializer;
using Quarn::Field;

// Fields ties a number and a name to each member. A member added to Item or Hero also needs an
// entry there and a setter call in MakeBaselineHero, or the two sides no longer do the same work.
struct Item {
    uint32_t Sid = 0;
    int32_t Count = 0;
    bool IsWorn = false;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Sid", &Item::Sid}, Field{2, "Count", &Item::Count},
                          Field{3, "IsWorn", &Item::IsWorn}};
    }
};

struct Hero {
    uint32_t Sid = 0;
    int64_t Id = 0;
    std::string Name;
    std::string Description;
    uint8_t Level = 0;
    int32_t Exp = 0;
    int32_t Morale = 0;
    float Speed = 0;
    double Rating = 0;
    bool IsLocked = false;
    std::vector<uint32_t> Runes;
    std::vector<Item> Items;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Sid", &Hero::Sid},       Field{2, "Id", &Hero::Id},
                          Field{3, "Name", &Hero::Name},     Field{4, "Description", &Hero::Description},
                          Field{5, "Level", &Hero::Level},   Field{6, "Exp", &Hero::Exp},
                          Field{7, "Morale", &Hero::Morale}, Field{8, "Speed", &Hero::Speed},
                          Field{9, "Rating", &Hero::Rating}, Field{10, "IsLocked", &Hero::IsLocked},
                          Field{11, "Runes", &Hero::Runes},  Field{12, "Items", &Hero::Items}};
    }
};

// The values are matched to Hero's members by position, so they must follow the order of
// declaration. The id is above 4'294'967'295 and needs more than 32 bits, the morale is negative,
// and the item count of 300 doesn't fit in one byte.
Hero MakeHero() {
    return {101,
            7'000'000'123,
            "Warden",
            "Holds the line while the archers do their work.",
            12,
            48'500,
            -3,
            1.25F,
            1520.5,
            true,
            {2001, 2002, 2003},
            {{301, 1, true}, {302, 20, true}, {303, 300, true}, {304, 4, true}}};
}

Baseline::Hero MakeBaselineHero() {
    const Hero hero = MakeHero();
    Baseline::Hero message;
    message.set_sid(hero.Sid);
    message.set_id(hero.Id);
    message.set_name(hero.Name);
    message.set_description(hero.Description);
    message.set_level(hero.Level);
    message.set_exp(hero.Exp);
    message.set_morale(hero.Morale);
    message.set_speed(hero.Speed);
    message.set_rating(hero.Rating);
    message.set_is_locked(hero.IsLocked);
    message.mutable_runes()->Add(hero.Runes.begin(), hero.Runes.end());
    for (const Item& item : hero.Items) {
        // The message appends an empty item, keeps ownership and returns a pointer to it, so the
        // item is filled in place.
        Baseline::Item& added = *message.add_items();
        added.set_sid(item.Sid);
        added.set_count(item.Count);
        added.set_is_worn(item.IsWorn);
    }
    return message;
}

// Both sides write into a buffer that they keep, and read into a fresh record.

void WriteRecord(benchmark::State& state) {
    const Hero hero = MakeHero();
    ByteStream buffer;
    for (auto _ : state) {
        // The stream outlives the passes, so it is emptied first, and each pass writes one record
        // from the start.
        buffer.Clear();
        DataSerializer::Serialize(hero, buffer);
        benchmark::DoNotOptimize(buffer);
    }
}

void WriteRecordBaseline(benchmark::State& state) {
    const Baseline::Hero hero = MakeBaselineHero();
    std::string buffer;
    for (auto _ : state) {
        // Protobuf replaces what the string held, so no clearing is needed, and the string's
        // capacity serves the next pass.
        hero.SerializeToString(&buffer);
        benchmark::DoNotOptimize(buffer);
    }
}

void ReadRecord(benchmark::State& state) {
    const ByteStream bytes = DataSerializer::Serialize(MakeHero());
    for (auto _ : state) {
        // Building and destroying the record is timed too, with the memory for its strings and
        // vectors. A record kept across passes could reuse that memory and would measure something
        // else.
        Hero hero;
        DataSerializer::Deserialize(hero, bytes.Span());
        benchmark::DoNotOptimize(hero);
    }
}

void ReadRecordBaseline(benchmark::State& state) {
    const std::string bytes = MakeBaselineHero().SerializeAsString();
    for (auto _ : state) {
        // Parsing clears a message first, so a kept one would also give the right values, but it
        // would reuse its memory and no longer match ReadRecord.
        Baseline::Hero hero;
        hero.ParseFromString(bytes);
        benchmark::DoNotOptimize(hero);
    }
}

void WriteAndReadRecord(benchmark::State& state) {
    const Hero hero = MakeHero();
    ByteStream buffer;
    for (auto _ : state) {
        buffer.Clear();
        DataSerializer::Serialize(hero, buffer);
        Hero copy;
        DataSerializer::Deserialize(copy, buffer.Span());
        // The copy is read from the buffer, so keeping the copy alive for the compiler keeps the
        // write as well.
        benchmark::DoNotOptimize(copy);
    }
}

void WriteAndReadRecordBaseline(benchmark::State& state) {
    const Baseline::Hero hero = MakeBaselineHero();
    std::string buffer;
    for (auto _ : state) {
        hero.SerializeToString(&buffer);
        Baseline::Hero copy;
        copy.ParseFromString(buffer);
        benchmark::DoNotOptimize(copy);
    }
}

// The names differ only in their last part within a pair. The filter "Record/Write/" picks the
// writing pair alone, since the slash leaves WriteAndRead out.
BENCHMARK(WriteAndReadRecord)->Name("Record/WriteAndRead/DataSerializer");
BENCHMARK(WriteAndReadRecordBaseline)->Name("Record/WriteAndRead/protobuf");
BENCHMARK(WriteRecord)->Name("Record/Write/DataSerializer");
BENCHMARK(WriteRecordBaseline)->Name("Record/Write/protobuf");
BENCHMARK(ReadRecord)->Name("Record/Read/DataSerializer");
BENCHMARK(ReadRecordBaseline)->Name("Record/Read/protobuf");

} // namespace
