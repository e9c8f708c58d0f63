#pragma once

#include <string>
#include <string_view>

namespace Platform {

class Node;
class StoredValue;

/// How stored data names a node, seen from the node that holds the data.
///
/// A name means the nearest node that has it: below the holder if there is one, else below its parent, and so on up.
/// Further steps follow after "/". "." is the holder, ".." a parent, "#2" a third child; a leading "/" is the top.
class NodeAddress {
public:
    /// Fails at `blame` when no node fits, or when two fit equally well.
    static Node& Resolve(Node& holder, std::string_view address, const StoredValue& blame);
};

} // namespace Platform
