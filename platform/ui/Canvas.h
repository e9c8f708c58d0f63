#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/text/Font.h"

namespace Platform {

/// How the canvas lies on the screen: the interface's counterpart of a camera.
struct CanvasView {
    /// Pixels to a unit.
    float Scale = 1;
    /// In units; at least the design size in both directions.
    Vec2 Size{0};
};

/// The top of the interface; one runs at a time. It covers the window at the largest scale that shows the whole design
/// size, so a window of another shape gets more room to the sides or above and below. Each frame it takes the player's
/// input to the nodes below it, arranges them, and draws them over the world in the order of the tree.
class Canvas final : public Component {
public:
    Vec2 DesignSize{1280, 720};
    /// For texts that name no font of their own.
    AssetRef<Font> DefaultFont;

    static constexpr auto Fields() {
        return std::tuple{Field{"DesignSize", &Canvas::DesignSize}, Field{"DefaultFont", &Canvas::DefaultFont}};
    }

    Canvas();
    ~Canvas() override;

    /// The running canvas, or null.
    static Canvas* Current();

    /// As it was before this frame's events were handled, so a click that closes a window does not fall through it.
    static bool IsPointerOverUI();
    static bool IsTouchOverUI(int64_t fingerId);

    CanvasView View() const;

    /// The topmost node that catches the pointer at a point of the screen, or null.
    Node* NodeAt(Vec2 screenPoint) const;
    /// The rectangles with content that the last frame showed, from back to front. Some may have ended since.
    const std::vector<Weak<Rect>>& ShownRects() const { return mShown; }

    /// Brings every rectangle up to date now, which otherwise happens once a frame, before drawing.
    void Arrange();
    /// The quads of what was last arranged. It needs no window.
    const DrawList& BuildDrawList();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Rect;
    struct Services;

    /// Counts the arrangements of all canvases.
    static uint64_t Pass();

    void HandleInput();
    void Draw();

    std::vector<Weak<Rect>> mShown;
    std::unique_ptr<Services> mServices;
};

} // namespace Platform
