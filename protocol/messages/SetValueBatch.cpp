#include "protocol/messages/SetValueBatch.h"

#include <limits>

#include "base/reflection/FieldOrPropertyInfo.h"
#include "protocol/account/PlayerData.h"
#include "serialization/DataSerializer.h"

namespace Game {

using Quarn::ByteStream;
using Quarn::SlimDictionary;

namespace {

enum class EKeyKind : uint8_t { None = 0, Number = 11, Text = 18 };

constexpr std::string_view ITEMS = "Items";

/// Collects the changes of one field after another.
class BatchWriter {
public:
    std::vector<std::vector<uint8_t>> Batches;

    template <class T>
    void AddChanges(std::string_view field, const T& before, const T& after) {
        if (before == after) {
            return;
        }
        ByteStream entry;
        entry.Push(EKeyKind::None);
        entry.PushString(field);
        if constexpr (std::same_as<T, int32_t>) {
            entry.PushVInt(after);
        } else {
            entry.Push(after);
        }
        Add(entry);
    }

    template <class Key, class Value>
    void AddChanges(std::string_view field, const SlimDictionary<Key, Value>& before,
                    const SlimDictionary<Key, Value>& after) {
        for (const auto& [key, value] : after) {
            const Value* old = before.Find(key);
            if (old == nullptr || *old != value) {
                AddMapEntry(field, key, value);
            }
        }
    }

    template <class Key, class Value>
    void AddMapEntry(std::string_view field, const Key& key, const Value& value) {
        ByteStream entry;
        if constexpr (std::same_as<Key, std::string>) {
            entry.Push(EKeyKind::Text);
            entry.PushString(key);
        } else {
            entry.Push(EKeyKind::Number);
            entry.PushVInt(key);
        }
        entry.PushString(field);
        entry.PushLength(1);
        entry.Push(key);
        entry.Push(value);
        Add(entry);
    }

private:
    void Add(std::span<const uint8_t> entry) {
        if (Batches.empty() || Batches.back().front() == std::numeric_limits<uint8_t>::max()) {
            Batches.push_back({0});
        }
        std::vector<uint8_t>& batch = Batches.back();
        ++batch.front();
        batch.insert(batch.end(), entry.begin(), entry.end());
    }
};

PlayerDataChangeEvent ReadEntryHead(ByteStream& stream) {
    PlayerDataChangeEvent change;
    const auto kind = stream.Read<EKeyKind>();
    if (kind == EKeyKind::Text) {
        change.StrKey = stream.ReadString();
    } else if (kind == EKeyKind::Number) {
        change.NumKey = stream.ReadVInt();
    }
    change.FieldName = stream.ReadString();
    return change;
}

void RemoveIfEmptied(PlayerData& player, uint32_t itemSid) {
    const BagItemData* item = player.Items.Find(itemSid);
    if (item != nullptr && item->Count <= 0) {
        player.Items.Remove(itemSid);
    }
}

} // namespace

std::vector<std::vector<uint8_t>> SetValueBatch::Between(const PlayerData& before, const PlayerData& after) {
    BatchWriter writer;
    Quarn::ForEachField<PlayerData>(
        [&](const auto& field) { writer.AddChanges(field.Name, before.*field.Member, after.*field.Member); });
    for (const auto& [sid, item] : before.Items) {
        if (after.Items.Find(sid) == nullptr) {
            writer.AddMapEntry(ITEMS, sid, BagItemData{.Sid = sid});
        }
    }
    return std::move(writer.Batches);
}

void SetValueBatch::Apply(std::span<const uint8_t> batch, const std::function<PlayerData&()>& player,
                          const std::function<void(const PlayerDataChangeEvent&)>& onChange) {
    ByteStream stream(batch);
    Quarn::DataSerializer serializer(stream);
    for (auto remaining = stream.Read<uint8_t>(); remaining > 0; --remaining) {
        const PlayerDataChangeEvent change = ReadEntryHead(stream);
        const Quarn::FieldOrPropertyInfo field(Quarn::TypeOf<PlayerData>(), change.FieldName, {}, true);
        serializer.ReadTableField(Quarn::AnyRef::Of(player()), field.Key());
        onChange(change);
        if (change.FieldName == ITEMS) {
            RemoveIfEmptied(player(), static_cast<uint32_t>(change.NumKey));
        }
    }
}

} // namespace Game
