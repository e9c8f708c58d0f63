#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/storage/StoredValue.h"

namespace Game {

/// Replaces the constants, pieces and repetitions of a source by what they stand for (docs/content.md). Each value
/// keeps the place where it was written, so that later errors point there.
class Expander {
public:
    using StoredValue = Platform::StoredValue;

    /// Takes the `constants` and `pieces` out of a document.
    void TakeDefinitions(StoredValue& document);

    StoredValue Expand(const StoredValue& value) { return Expand(value, {}); }

private:
    using Names = std::map<std::string, StoredValue, std::less<>>;

    StoredValue Expand(const StoredValue& value, const Names& scope);
    StoredValue ExpandMap(const StoredValue& map, const Names& scope);
    StoredValue ExpandPieces(const StoredValue& names, const StoredValue& arguments);
    Names BindParameters(const std::string& name, const StoredValue& blame, const StoredValue& arguments);

    void AppendRounds(StoredValue& list, StoredValue item, const Names& scope);
    void AppendIfWanted(StoredValue& list, StoredValue item, const Names& scope);

    StoredValue ExpandText(const StoredValue& text, const Names& scope);
    StoredValue TakeMention(std::string_view& rest, const StoredValue& blame, const Names& scope);
    StoredValue TakeName(std::string_view& rest, const StoredValue& blame, const Names& scope);
    StoredValue Lookup(std::string_view name, const StoredValue& blame, const Names& scope);

    Names mConstants;
    Names mPieces;
    int mDepth = 0;
};

} // namespace Game
