#include "protocol/messages/PlayerProto.h"

#include "base/reflection/FieldOrPropertyInfo.h"
#include "base/reflection/SystemMethodExtensions.h"
#include "protocol/account/PlayerData.h"
#include "protocol/messages/SetValueBatch.h"

namespace Game {

PlayerDataChangeEvent PlayerProto::SetValue::ApplyTo(PlayerData& player) const {
    const Quarn::FieldOrPropertyInfo field(Quarn::TypeOf<PlayerData>(), FieldName, {}, true);
    Quarn::SystemMethodExtensions::ChangeType(std::to_string(Value), field.Ref(Quarn::AnyRef::Of(player)));
    return {FieldName};
}

} // namespace Game
