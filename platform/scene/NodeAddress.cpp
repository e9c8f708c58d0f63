/*
 * Resolves an address step by step from the holder, or from the top of its tree after a leading
 * slash. A plain name in the first step searches outward through the ancestors; in later steps it
 * is looked for only below the node reached so far. A step that finds nothing, or two equally near
 * nodes, fails at the stored value.
 */
#include "platform/scene/NodeAddress.h"

#include <charconv>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/storage/StoredValue.h"

namespace Platform {

namespace {

/// The least deep node of that name below `top`.
Node* FindBelow(const Node& top, std::string_view name, const StoredValue& blame) {
    std::vector<const Node*> level{&top};
    Node* found = nullptr;
    while (found == nullptr && !level.empty()) {
        for (const Node* parent : std::exchange(level, {})) {
            for (const auto& child : parent->Children()) {
                // The level is finished even after a match, so that a second one at the same depth
                // is reported; deeper ones are ignored.
                if (child->Name() == name && std::exchange(found, child.get()) != nullptr) {
                    blame.Fail("'" + top.Path() + "' holds several nodes named '" + std::string(name) + "'");
                }
                level.push_back(child.get());
            }
        }
    }
    return found;
}

Node* FindNearest(Node& holder, std::string_view name, const StoredValue& blame) {
    for (Node* scope = &holder; scope != nullptr; scope = scope->Parent()) {
        if (Node* found = FindBelow(*scope, name, blame)) {
            return found;
        }
        if (scope->Name() == name) {
            return scope;
        }
    }
    return nullptr;
}

Node* FindByIndex(const Node& parent, std::string_view digits) {
    int index = -1;
    // Without leading digits the index stays -1, which answers null.
    std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return index >= 0 && index < parent.ChildCount() ? &parent.Child(index) : nullptr;
}

Node* TakeStep(Node& from, std::string_view step, bool isFirst, const StoredValue& blame) {
    if (step.empty() || step == ".") {
        return &from;
    }
    if (step == "..") {
        return from.Parent();
    }
    if (step.starts_with('#')) {
        return FindByIndex(from, step.substr(1));
    }
    return isFirst ? FindNearest(from, step, blame) : FindBelow(from, step, blame);
}

} // namespace

Node& NodeAddress::Resolve(Node& holder, std::string_view address, const StoredValue& blame) {
    Node* node = address.starts_with('/') ? &holder.Top() : &holder;
    // For "/a" the first step is empty and keeps the top, so "a" starts at 1 and is searched only
    // below it. An empty address takes one empty step and gives the holder.
    for (size_t start = 0; start <= address.size();) {
        const size_t end = std::min(address.find('/', start), address.size());
        node = TakeStep(*node, address.substr(start, end - start), start == 0, blame);
        if (node == nullptr) {
            blame.Fail("no node '" + std::string(address) + "' as seen from '" + holder.Path() + "'");
        }
        start = end + 1;
    }
    return *node;
}

} // namespace Platform
