#pragma once

#include <span>
#include <vector>

#include "platform/scene/Component.h"

namespace Platform {

/// The base of a class of components whose running instances can be listed without walking the scene.
template <class T>
class Listed : public Component {
public:
    /// In the order in which they were enabled. Enabling or disabling one invalidates the list.
    static std::span<T* const> Running() { return Instances(); }

protected:
    void OnEnable() override { Instances().push_back(static_cast<T*>(this)); }
    void OnDisable() override { std::erase(Instances(), this); }

private:
    static std::vector<T*>& Instances() {
        static std::vector<T*> instances;
        return instances;
    }
};

} // namespace Platform
