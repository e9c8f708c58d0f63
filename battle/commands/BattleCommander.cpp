/*
 * Carries commands between the wire, a log by frame and the running battle. Local commands wait in
 * `ReadiedCommands`, received ones go straight into `AllCommands` under their frame, and `Update`
 * executes both against the scene. A readied command enters the log only after it has run and
 * answered true.
 */
#include "battle/commands/BattleCommander.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "base/reflection/TypeAssistant.h"
#include "battle/scene/BattleScene.h"

namespace Battle {

using Quarn::TypeOf;

std::span<const Quarn::TypeInfo* const> BattleCommander::CommandTypes() {
    // New commands belong at the end: inserting one shifts the ids behind it, and bytes written
    // earlier would be read as another class. `PlayerLevelUpCommand` is 6 here.
    static const std::array types{&TypeOf<ImmediateFireCommand>(),
                                  &TypeOf<PlayerActorSetPosCommand>(),
                                  &TypeOf<PlayerActorShopBuyCommand>(),
                                  &TypeOf<PlayerActorShopRefreshCommand>(),
                                  &TypeOf<PlayerBagActorToFightingCommand>(),
                                  &TypeOf<PlayerItemShopCommand>(),
                                  &TypeOf<PlayerLevelUpCommand>(),
                                  &TypeOf<PlayerSellActorCommand>()};
    return types;
}

void BattleCommander::WriteCommand(const IBattleCommandable& command, Quarn::ByteStream& stream) {
    const auto types = CommandTypes();
    stream.PushVInt(std::ranges::find(types, &command.GetTypeInfo()) - types.begin());
    DataSerializer::Serialize(command, stream);
}

std::unique_ptr<IBattleCommandable> BattleCommander::ReadCommand(Quarn::ByteStream& stream,
                                                                 Quarn::ExceptionCallback onException) {
    const int64_t id = stream.ReadVInt();
    // The id comes from the stream and is signed, so both ends are checked before it indexes the
    // list.
    if (id < 0 || id >= std::ssize(CommandTypes())) {
        throw Quarn::FormatError(fmt::format("unknown command id {}", id));
    }
    auto command = Quarn::TypeAssistant::New<IBattleCommandable>(*CommandTypes()[id]);
    stream.Position = DataSerializer::Deserialize(*command, stream, std::move(onException));
    return command;
}

void BattleCommander::Push(std::unique_ptr<IBattleCommandable> command) {
    if (mIsDisabled) {
        return;
    }
    const Quarn::TypeInfo* type = &command->GetTypeInfo();
    // Only the class counts, not the player or the fields. The newcomer goes to the back, which
    // `Update` runs first.
    std::erase_if(ReadiedCommands, [type](const auto& readied) { return &readied->GetTypeInfo() == type; });
    ReadiedCommands.push_back(std::move(command));
}

void BattleCommander::SetDisable(bool value) {
    mIsDisabled = value;
    // Happens for either value, so enabling also starts with nothing readied. Commands in
    // `AllCommands` stay and still run.
    ReadiedCommands.clear();
}

void BattleCommander::SerializeCommand(const IBattleCommandable& command, Quarn::ByteStream& stream) const {
    if (!mIsDisabled) {
        WriteCommand(command, stream);
    }
}

void BattleCommander::DeserializeCommandAndPush(uint32_t frame, Quarn::ByteStream& stream) {
    auto command = ReadCommand(stream);
    // `Update` looks up the current frame only, so a command filed under a frame that has already
    // run is not executed.
    AllCommands[frame].push_back(std::move(command));
}

void BattleCommander::Update() {
    const uint32_t frame = Scene.Frame();
    if (const auto received = AllCommands.find(frame); received != AllCommands.end()) {
        for (const auto& command : received->second) {
            command->Execute(Scene);
        }
    }
    // Taken out first: what a listener pushes meanwhile waits for the next step.
    CommandList readied = std::exchange(ReadiedCommands, {});
    // Logged in the order of execution, so a replay that runs the log forwards repeats this
    // backward pass. The received commands ran before this loop, so nothing appended here runs
    // twice.
    for (auto command = readied.rbegin(); command != readied.rend(); ++command) {
        if ((*command)->Execute(Scene)) {
            AllCommands[frame].push_back(std::move(*command));
        }
    }
}

} // namespace Battle
