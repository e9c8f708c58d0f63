#pragma once

#include <any>

namespace Game {

/// A panel that is given a value before it begins. `IUIScriptParamable<>` takes values of any type.
template <class T = std::any>
class IUIScriptParamable {
public:
    virtual ~IUIScriptParamable() = default;
    virtual void SetParam(T param) = 0;
};

} // namespace Game
