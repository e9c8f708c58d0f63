#pragma once

#include "platform/ui/RectPart.h"
#include "platform/ui/layout/Measures.h"

namespace Platform {

/// Hands each active child of its node a cell, in which the child places itself as it would in a parent.
class Layout : public RectPart {
public:
    Insets Padding;
    /// Where the cells gather when they leave room.
    Anchor Align = Anchors::TOP_LEFT;

    static constexpr auto Fields() {
        return std::tuple{Field{"Padding", &Layout::Padding}, Field{"Align", &Layout::Align}};
    }

    /// `area` is what the padding leaves.
    virtual void PlaceItems(const Box& area) = 0;
};

} // namespace Platform
