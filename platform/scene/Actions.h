#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

namespace Platform {

class CloneMap;
class LoadContext;
class StoredValue;

/// One line of a component's `Methods()` table: a method that a source may wire to an event. It takes nothing, or one
/// bool, number, enum or text.
///
///     static constexpr auto Methods() { return std::tuple{Method{"Close", &Door::Close}}; }
template <class Pointer>
struct Method {
    constexpr Method(std::string_view name, Pointer member) : Name(name), Member(member) {}

    std::string_view Name;
    Pointer Member;
};

/// The calls that a source wired to an event, as a stored field: `OnClick: [Close, page.SetActive(true)]`.
/// `WiredEvent` adds listeners at run time.
class Actions {
public:
    /// In the order written, skipping targets that have ended. A call may destroy the owner of this list.
    void Invoke() const;

    bool IsEmpty() const { return mCalls.empty(); }

    void Load(const StoredValue& stored, LoadContext& context);
    void CopyFrom(const Actions& original, const CloneMap& copies);

private:
    struct Call {
        Weak<Object> Target;
        void (*Run)(Object& target, const StoredValue& argument);
        std::string Argument;
    };

    static Call LoadCall(const StoredValue& stored, LoadContext& context);

    std::vector<Call> mCalls;
};

} // namespace Platform
