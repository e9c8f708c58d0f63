#pragma once

namespace Quarn {

struct TypeInfo;

/// The root of every class hierarchy whose members are created by name or handled through a base: scripts, commands,
/// components. Each concrete class must be registered with `TypeAssistant`.
class Reflected {
public:
    virtual ~Reflected() = default;

    /// The description of the object's own class. Throws a `TypeError` when that class was never registered.
    const TypeInfo& GetTypeInfo() const;

protected:
    Reflected() = default;
    Reflected(const Reflected&) = default;
    Reflected& operator=(const Reflected&) = default;
};

} // namespace Quarn
