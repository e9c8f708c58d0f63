/*
 * Runs the interface through hooks in three frame phases: input is routed to nodes, the tree of
 * rectangles is arranged, and the result is drawn. Arrange fills mShown from back to front, and
 * both the hit test and the drawing work from that list, so they agree on what lies on top. The
 * diagnostic overlay goes before the nodes for input and after them for drawing.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/graphics/Window.h"
#include "platform/input/Input.h"
#include "platform/scene/FrameLoop.h"
#include "platform/ui/Gui.h"
#include "platform/ui/drawing/Painter.h"
#include "platform/ui/elements/TextField.h"
#include "platform/ui/pointer/PointerRouter.h"
#include "platform/ui/text/GlyphCache.h"

namespace Platform {
namespace {

Weak<Canvas> current;
uint64_t pass = 1;

} // namespace

struct Canvas::Services {
    PointerRouter Router;
    Gui Overlay;
    DrawList List;
    Painter Device;
    bool IsPointerOverUI = false;
    std::vector<int64_t> FingersOverUI;
};

// Defined here, where Services is complete, because destroying the unique_ptr member needs the
// whole type.
Canvas::Canvas() = default;
Canvas::~Canvas() = default;

Canvas* Canvas::Current() {
    return current.Get();
}

uint64_t Canvas::Pass() {
    return pass;
}

bool Canvas::IsPointerOverUI() {
    return current && current->mServices->IsPointerOverUI;
}

bool Canvas::IsTouchOverUI(int64_t fingerId) {
    return current && std::ranges::count(current->mServices->FingersOverUI, fingerId) != 0;
}

void Canvas::OnEnable() {
    // The services exist before `current` is set, so the static queries need to test only
    // `current`. They survive a disable and are used again.
    if (!mServices) {
        mServices = std::make_unique<Services>();
    }
    current = this;
    FrameLoop::AddHook(EFramePhase::Input, &Input::BeginFrame);
    FrameLoop::AddHook(EFramePhase::Input, {this, &Canvas::HandleInput});
    FrameLoop::AddHook(EFramePhase::Layout, {this, &Canvas::Arrange});
    FrameLoop::AddHook(EFramePhase::DrawUI, {this, &Canvas::Draw});
    // Fills mShown at once, without waiting for the first Layout phase.
    Arrange();
}

void Canvas::OnDisable() {
    // Another canvas may have been enabled since, and it must stay the current one.
    if (current == this) {
        current = nullptr;
    }
    FrameLoop::RemoveHook(EFramePhase::Input, {this, &Canvas::HandleInput});
    FrameLoop::RemoveHook(EFramePhase::Layout, {this, &Canvas::Arrange});
    FrameLoop::RemoveHook(EFramePhase::DrawUI, {this, &Canvas::Draw});
}

// A 1920 by 1200 screen with a 1280 by 720 design allows scales of 1.5 and 1.67. The smaller wins,
// and the view becomes 1280 by 800 units. The lower limits of 1 prevent a division by zero.
CanvasView Canvas::View() const {
    const Vec2 screen = glm::max(Vec2(Screen::Size()), 1.0F);
    const Vec2 design = glm::max(DesignSize, 1.0F);
    const float scale = std::min(screen.x / design.x, screen.y / design.y);
    return {scale, screen / scale};
}

Node* Canvas::NodeAt(Vec2 screenPoint) const {
    const auto hit = std::find_if(mShown.rbegin(), mShown.rend(),
                                  [&](const Weak<Rect>& rect) { return rect && rect->Catches(screenPoint); });
    return hit == mShown.rend() ? nullptr : &(*hit)->GetNode();
}

void Canvas::HandleInput() {
    Services& services = *mServices;
    // The overlay runs first because Covers looks at the items that this pass lists.
    services.Overlay.Run();

    services.FingersOverUI.clear();
    for (const Touch& touch : Input::Touches()) {
        if (services.Overlay.Covers(touch.Position) || NodeAt(touch.Position) != nullptr) {
            services.FingersOverUI.push_back(touch.FingerId);
        }
    }
    const bool isOverOverlay = Input::IsPointerPresent() && services.Overlay.Covers(Input::PointerPosition());
    // A pointer over the overlay counts as hitting no node, so the router and the text fields
    // below get null.
    Node* const hit = Input::IsPointerPresent() && !isOverOverlay ? NodeAt(Input::PointerPosition()) : nullptr;
    services.IsPointerOverUI = isOverOverlay || hit != nullptr;

    services.Router.Route(hit, View().Scale);
    TextField::RouteKeys(hit);
}

void Canvas::Arrange() {
    ++pass;
    mShown.clear();
    const CanvasView view = View();
    Rect& root = Rect::Of(GetNode());
    // The root's box is in units, while the clip below is in pixels; ToScreen leads from one to
    // the other.
    root.Place({{0, 0}, view.Size});
    root.Arrange(
        {.ToScreen = Mapping::Scaling(view.Scale), .Clip = {{0, 0}, Screen::Size()}, .RestingScale = view.Scale},
        mShown);
}

const DrawList& Canvas::BuildDrawList() {
    DrawList& list = mServices->List;
    GlyphCache::BeginFrame();
    list.Begin(Screen::Size());
    for (const Weak<Rect>& rect : mShown) {
        // A rectangle may have ended since it was arranged.
        if (rect) {
            rect->Draw(list);
        }
    }
    mServices->Overlay.Draw(list);
    return list;
}

void Canvas::Draw() {
    if (Window::Current() != nullptr) {
        mServices->Device.Draw(BuildDrawList());
    }
}

} // namespace Platform
