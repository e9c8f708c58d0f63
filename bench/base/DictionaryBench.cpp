#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "base/collections/SlimDictionary.h"

namespace {

using Slim = Quarn::SlimDictionary<uint32_t, uint64_t>;
using Baseline = std::unordered_map<uint32_t, uint64_t>;

void Put(Slim& map, uint32_t key) {
    map.Add(key, key);
}

void Put(Baseline& map, uint32_t key) {
    map.insert_or_assign(key, key);
}

const uint64_t* Get(const Slim& map, uint32_t key) {
    return map.Find(key);
}

const uint64_t* Get(const Baseline& map, uint32_t key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// Consecutive keys are like uids and sids, scattered ones like checksums.
std::vector<uint32_t> Keys(const benchmark::State& state) {
    std::vector<uint32_t> keys(static_cast<size_t>(state.range(0)));
    if (state.range(1) != 0) {
        std::ranges::generate(keys, std::mt19937(1));
    } else {
        std::iota(keys.begin(), keys.end(), 1);
    }
    return keys;
}

template <class Map>
Map Filled(const std::vector<uint32_t>& keys) {
    Map map;
    for (const uint32_t key : keys) {
        Put(map, key);
    }
    return map;
}

/// Otherwise the allocator may hand a dropped map's pages back to the system in every round, and the figure is that of
/// the page faults.
void KeepFreedMemory() {
    constexpr int THRESHOLD = 16 << 20;
    mallopt(M_TRIM_THRESHOLD, THRESHOLD);
    mallopt(M_MMAP_THRESHOLD, THRESHOLD);
}

template <class Map>
void DictionaryInsert(benchmark::State& state) {
    KeepFreedMemory();
    const std::vector<uint32_t> keys = Keys(state);
    for (auto _ : state) {
        Map map = Filled<Map>(keys);
        benchmark::DoNotOptimize(map);
    }
}

template <class Map>
void DictionaryFind(benchmark::State& state) {
    std::vector<uint32_t> keys = Keys(state);
    const Map map = Filled<Map>(keys);
    std::ranges::shuffle(keys, std::mt19937(2));
    for (auto _ : state) {
        const auto addValue = [&](uint64_t sum, uint32_t key) { return sum + *Get(map, key); };
        benchmark::DoNotOptimize(std::accumulate(keys.begin(), keys.end(), uint64_t{0}, addValue));
    }
}

template <class Map>
void DictionaryWalk(benchmark::State& state) {
    const Map map = Filled<Map>(Keys(state));
    for (auto _ : state) {
        uint64_t sum = 0;
        for (const auto& [key, value] : map) {
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
}

/// Registers one case for both maps, so that each figure is printed beside its baseline.
void Compare(const std::string& name, void (*slim)(benchmark::State&), void (*baseline)(benchmark::State&)) {
    for (const int64_t count : {64, 10'000}) {
        for (const int64_t isScattered : {0, 1}) {
            for (const auto& [map, run] : {std::pair{"/SlimDictionary", slim}, {"/unordered_map", baseline}}) {
                benchmark::RegisterBenchmark((name + map).c_str(), run)
                    ->ArgNames({"keys", "scattered"})
                    ->Args({count, isScattered});
            }
        }
    }
}

[[maybe_unused]] const bool IS_REGISTERED = [] {
    Compare("Insert", DictionaryInsert<Slim>, DictionaryInsert<Baseline>);
    Compare("Find", DictionaryFind<Slim>, DictionaryFind<Baseline>);
    Compare("Walk", DictionaryWalk<Slim>, DictionaryWalk<Baseline>);
    return true;
}();

} // namespace
