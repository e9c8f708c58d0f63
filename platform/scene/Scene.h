#pragma once

#include <memory>

namespace Platform {

class Component;
class Node;
class SceneObject;

/// The one world of the running game. `FrameLoop` drives it; it belongs to the main thread.
class Scene {
public:
    /// The parent of every top-level node.
    static Node& Root();

private:
    friend class Component;
    friend class FrameLoop;
    friend class Node;
    friend class SceneObject;

    static void AwaitStart(Component& component);
    static void AwaitDestruction(SceneObject& object);
    static void Bury(std::unique_ptr<SceneObject> ended);

    static void StartComponents();
    static void Update();
    static void LateUpdate();
    static void CallComponents(void (Component::*callback)());
    static void DestroyDueObjects();
    static void FreeEndedObjects();
    static void Clear();
};

} // namespace Platform
