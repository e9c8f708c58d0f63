#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "battle/commands/BattleCommands.h"
#include "serialization/DataSerializer.h"

namespace Battle {

/// Runs the players' commands at the end of each step, and logs them. Feeding the log to a fresh scene of the same
/// seed and players plays the same battle again.
class BattleCommander {
public:
    using CommandList = std::vector<std::unique_ptr<IBattleCommandable>>;

    explicit BattleCommander(BattleScene& scene) : Scene(scene) {}

    /// A command's id on the wire is its place in this list.
    static std::span<const Quarn::TypeInfo* const> CommandTypes();

    /// The wire form: the id as a `VInt`, then the record.
    static void WriteCommand(const IBattleCommandable& command, Quarn::ByteStream& stream);
    /// Moves the stream behind the command. A `FormatError` for an unknown id or a broken record.
    static std::unique_ptr<IBattleCommandable> ReadCommand(Quarn::ByteStream& stream,
                                                           Quarn::ExceptionCallback onException = {});

    /// Readies a command for the end of the next step, in place of any waiting one of its class.
    void Push(std::unique_ptr<IBattleCommandable> command);

    template <std::derived_from<IBattleCommandable> Command>
    void Push(Command command) {
        Push(std::make_unique<Command>(std::move(command)));
    }

    /// While it is set, `Push` and `SerializeCommand` do nothing.
    bool IsDisabled() const { return mIsDisabled; }
    /// Also drops the readied commands.
    void SetDisable(bool value);

    void SerializeCommand(const IBattleCommandable& command, Quarn::ByteStream& stream) const;
    /// Reads one command, which will run when the scene reaches the frame.
    void DeserializeCommandAndPush(uint32_t frame, Quarn::ByteStream& stream);

    /// Runs the commands received for this frame in order, then the readied ones from the last to the first.
    void Update();

    BattleScene& Scene;
    /// By frame: the commands received for it, then the readied ones that answered true, in the order they ran.
    std::map<uint32_t, CommandList> AllCommands;
    CommandList ReadiedCommands;

private:
    bool mIsDisabled = false;
};

} // namespace Battle
