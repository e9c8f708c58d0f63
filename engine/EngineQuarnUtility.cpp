/*
 * Empties a node's subtree, works out how much a perspective camera sees, tests for input over the
 * interface and delays a callback. The functions share no state, and only the two camera overloads
 * work together.
 */
#include "engine/EngineQuarnUtility.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

namespace Quarn {

using Platform::Node;

namespace {

void CollectDescendants(const Node& node, std::vector<Weak<Node>>& descendants) {
    for (const auto& child : node.Children()) {
        descendants.emplace_back(child.get());
        CollectDescendants(*child, descendants);
    }
}

} // namespace

void EngineQuarnUtility::ClearChilds(Node& node) {
    // Hiding runs callbacks, which may rearrange the tree.
    std::vector<Weak<Node>> descendants;
    CollectDescendants(node, descendants);
    for (const Weak<Node>& descendant : descendants) {
        // An earlier callback may already have ended this node; the weak reference is then null
        // and the node is skipped.
        if (Node* const doomed = descendant.Get()) {
            doomed->Destroy();
            doomed->SetActive(false);
        }
    }
}

Platform::Vec2 EngineQuarnUtility::GetPerspectiveCameraHalfSize(const Platform::Camera& camera, float distance) {
    return GetPerspectiveCameraHalfSize(camera.ShownFieldOfView(), Platform::Camera::Aspect(), distance);
}

Platform::Vec2 EngineQuarnUtility::GetPerspectiveCameraHalfSize(float fieldOfView, float aspect, float distance) {
    // At 90 degrees and distance 10, tan(45°) * 10 gives a half height of 10; an aspect of 2 makes
    // the half width 20.
    const float halfHeight = std::tan(glm::radians(fieldOfView / 2)) * distance;
    return {halfHeight * aspect, halfHeight};
}

bool EngineQuarnUtility::IsPointerOverUIObject() {
    if (Platform::Canvas::IsPointerOverUI()) {
        return true;
    }
    const std::span<const Platform::Touch> touches = Platform::Input::Touches();
    return !touches.empty() && touches.front().Phase == Platform::ETouchPhase::Began &&
           Platform::Canvas::IsTouchOverUI(touches.front().FingerId);
}

Task<> EngineQuarnUtility::WaitThenCall(Platform::Delay wait, std::function<void()> callback) {
    // The callback is a by-value parameter, so the coroutine keeps its own copy throughout the
    // wait.
    co_await wait;
    callback();
}

} // namespace Quarn
