#pragma once

#include <span>
#include <string>

#include "client/Names.h"
#include "platform/scene/Handler.h"
#include "serialization/DataSerializer.h"

namespace Game {

/// Takes the messages of one command that are no replies.
class IMessageReceiver {
public:
    explicit IMessageReceiver(std::string label) : mLabel(std::move(label)) {}
    virtual ~IMessageReceiver() = default;

    virtual void Invoke(std::span<const uint8_t> payload, bool isRequest) = 0;
    /// The name of the callback, for the log.
    const std::string& ToString() const { return mLabel; }

private:
    std::string mLabel;
};

/// Hands the payload on as it is.
class MessageDeserializer final : public IMessageReceiver {
public:
    using ActionDelegate = Handler<std::span<const uint8_t>>;

    ActionDelegate Action;

    MessageDeserializer(ActionDelegate action, std::string label)
        : IMessageReceiver(std::move(label)), Action(std::move(action)) {}

    void Invoke(std::span<const uint8_t> payload, bool) override { Action(payload); }
};

/// Hands the payload on as a record. Fields that cannot be read are logged and keep their defaults.
template <class T>
class RecordDeserializer final : public IMessageReceiver {
public:
    using ActionDelegate = Handler<const T&>;

    ActionDelegate Action;

    RecordDeserializer(ActionDelegate action, std::string label)
        : IMessageReceiver(std::move(label)), Action(std::move(action)) {}

    void Invoke(std::span<const uint8_t> payload, bool) override {
        T record;
        Quarn::DataSerializer::Deserialize(record, payload);
        Action(record);
    }
};

} // namespace Game
