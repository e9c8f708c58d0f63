/*
 * Turns stored texts into calls that can be run later. Loading splits each text, finds the object
 * that has the method and checks the argument, so that a wrong name or value fails at load and not
 * when the event fires. `Invoke` then hands the kept argument text to the method, which reads it
 * anew each time. Cloning keeps methods and arguments and exchanges the targets.
 */
#include "platform/scene/Actions.h"

#include <optional>

#include "platform/scene/ComponentTypes.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeAddress.h"

namespace Platform {

namespace {

struct CallText {
    std::optional<std::string_view> Address;
    std::string_view Method;
    std::string_view Argument;
};

struct Receiver {
    Object* Target;
    const MethodType* Method;
};

// `page.SetActive(true)` gives the address `page`, the method `SetActive` and the argument `true`;
// `Close` gives a method and no address. The parts are views, so the stored text must outlive
// them.
CallText Split(const StoredValue& stored) {
    CallText call;
    std::string_view text = stored.Text();
    // The argument is cut off first, or the dot in `SetSpeed(0.5)` would be taken for the end of
    // an address.
    if (const size_t open = text.find('('); open != std::string_view::npos) {
        if (!text.ends_with(')')) {
            stored.Fail("a call's argument must end with ')'");
        }
        call.Argument = text.substr(open + 1, text.size() - open - 2);
        text = text.substr(0, open);
    }
    // The last dot counts, so an address may contain dots itself.
    if (const size_t dot = text.rfind('.'); dot != std::string_view::npos) {
        call.Address = text.substr(0, dot);
        text.remove_prefix(dot + 1);
    }
    call.Method = text;
    return call;
}

// The cast holds because this entry is only in the table that is searched for nodes.
void ToggleActive(Object& target, const StoredValue&) {
    Node& node = static_cast<Node&>(target);
    node.SetActive(!node.IsActive());
}

const MethodType* FindNodeMethod(std::string_view name) {
    static const std::vector<MethodType> METHODS{
        MethodType::Of<Node, &Node::SetActive>("SetActive"),
        MethodType::Of<Node, &Node::MoveToLast>("MoveToLast"),
        {"ToggleActive", &ToggleActive, &MethodType::CheckNoArgument},
    };
    return MethodType::Find(METHODS, name);
}

// Components come first, in the node's order, so a component's method hides a later one, or the
// node's own, of the same name.
std::optional<Receiver> FindReceiver(Node& node, std::string_view name) {
    for (const auto& component : node.Components()) {
        if (const MethodType* method = MethodType::Find(ComponentTypes::Of(*component).Methods, name)) {
            return Receiver{component.get(), method};
        }
    }
    if (const MethodType* method = FindNodeMethod(name)) {
        return Receiver{&node, method};
    }
    return std::nullopt;
}

// With an address only that node is searched. Without one the search climbs from the owner, and
// the nearest match wins; `SetActive` thus never gets past the owner, as every node has it.
Receiver GetReceiver(const CallText& call, const StoredValue& stored, Node& owner) {
    if (call.Address) {
        Node& node = NodeAddress::Resolve(owner, *call.Address, stored);
        if (const auto receiver = FindReceiver(node, call.Method)) {
            return *receiver;
        }
        stored.Fail("'" + node.Path() + "' has no method '" + std::string(call.Method) + "'");
    }
    for (Node* node = &owner; node != nullptr; node = node->Parent()) {
        if (const auto receiver = FindReceiver(*node, call.Method)) {
            return *receiver;
        }
    }
    stored.Fail("neither this node nor one above it has a method '" + std::string(call.Method) + "'");
}

} // namespace

void Actions::Invoke() const {
    // The loop runs on a copy, which outlives this list if a call destroys or reloads it. Each
    // target is tested just before its call, since an earlier call may have ended it.
    for (const Call& call : std::vector(mCalls)) {
        if (call.Target) {
            call.Run(*call.Target, StoredValue(call.Argument));
        }
    }
}

void Actions::Load(const StoredValue& stored, LoadContext& context) {
    mCalls.clear();
    for (const StoredValue& item : stored.Items()) {
        mCalls.push_back(LoadCall(item, context));
    }
}

Actions::Call Actions::LoadCall(const StoredValue& stored, LoadContext& context) {
    const CallText call = Split(stored);
    const Receiver receiver = GetReceiver(call, stored, context.OwnerFor(stored));
    const StoredValue argument(std::string(call.Argument), stored.Place());
    receiver.Method->Check(argument);
    return {receiver.Target, receiver.Method->Run, argument.Text()};
}

void Actions::CopyFrom(const Actions& original, const CloneMap& copies) {
    mCalls = original.mCalls;
    for (Call& call : mCalls) {
        call.Target = copies.Find(call.Target.Get());
    }
}

} // namespace Platform
