#pragma once

#include "base/Task.h"
#include "base/reflection/Field.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

using Quarn::Field;
using Quarn::Task;

class Node;

/// A look or a behaviour on a node. What a derived class lists in `Fields()` can be set in a content source and is
/// copied when the node is cloned (`platform/storage/Storage.h` names the field types); the rest starts afresh. What it
/// lists in `Methods()` can be wired to an event in a source (`platform/scene/Actions.h`).
///
///     class Spinner : public Component {
///     public:
///         float Speed = 90;
///         Weak<Node> Wheel;
///
///         static constexpr auto Fields() {
///             return std::tuple{Field{"Speed", &Spinner::Speed}, Field{"Wheel", &Spinner::Wheel}};
///         }
///
///     protected:
///         void OnUpdate() override;
///     };
///
/// Constructors and destructors must leave the world alone: they also run for templates, and in the packer's threads.
/// An exception that leaves a callback is logged, and the frame goes on.
class Component : public SceneObject {
public:
    static constexpr auto Fields() { return std::tuple{}; }
    static constexpr auto Methods() { return std::tuple{}; }

    Node& GetNode() const { return *mNode; }

    /// The node's name.
    const std::string& Name() const override;

    bool IsEnabled() const { return mIsEnabled; }
    void SetEnabled(bool isEnabled);

    /// Enabled, on a node that is active in the scene: true from `OnEnable` to `OnDisable`.
    bool IsRunning() const { return mIsRunning; }

    /// The component's routines. They go on while it is disabled, and end with it.
    Quarn::TaskScope& Tasks() { return mTasks; }

    void DestroyNow() final;
    bool IsDoomed() const final;

protected:
    /// Once, when the node is first active in the scene, with the stored fields in place. In a tree that becomes
    /// active, every component is created before any is enabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first `OnUpdate` and before the component is first drawn.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    /// After every `OnUpdate`, routine and tween of the frame.
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// Only if `OnCreate` ran. Handles to the objects that end together with this one are still present.
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Scene;

    void Call(void (Component::*callback)());
    void CreateIfDue();
    void SwitchIfDue();
    void NotifyOfEnd();
    void End();

    Node* mNode = nullptr;
    Quarn::TaskScope mTasks;
    bool mIsEnabled = true;
    bool mIsCreated = false;
    bool mIsStarted = false;
    bool mIsRunning = false;
    bool mIsEnding = false;
};

} // namespace Platform
