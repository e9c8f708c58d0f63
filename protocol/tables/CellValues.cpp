#include "protocol/tables/CellValues.h"

#include <fmt/core.h>

#include "base/reflection/SystemMethodExtensions.h"
#include "serialization/json/FJsonDeserializer.h"

namespace Game {

using Quarn::SystemMethodExtensions;

std::string NextCellWord(FJsonDeserializer& reader, bool isFirst) {
    if (!isFirst) {
        reader.Skip();
    }
    return reader.NextWord(":");
}

std::string AssetCostData::Serialize() const {
    const std::string price = fmt::format("{0}:{1}", Quarn::EnumToString(Type), Count);
    return Type == EType::Item ? fmt::format("{0}:{1}", price, Param) : price;
}

void AssetCostData::Deserialize(FJsonDeserializer& reader) {
    Type = Quarn::FJson::Deserialize<EType>(NextCellWord(reader, true));
    Count = SystemMethodExtensions::ToInt(NextCellWord(reader));
    if (Type == EType::Item) {
        Param = SystemMethodExtensions::ToUInt(NextCellWord(reader));
    }
}

std::string SidValueData::Serialize() const {
    return fmt::format("{0}:{1}", Sid, Value);
}

void SidValueData::Deserialize(FJsonDeserializer& reader) {
    Sid = SystemMethodExtensions::ToUInt(NextCellWord(reader, true));
    Value = SystemMethodExtensions::ToInt(NextCellWord(reader));
}

} // namespace Game
