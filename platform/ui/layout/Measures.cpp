/*
 * Reads the measures of a layout from stored values, where a short form stands beside the full
 * one. An extent hands its parts on to `Length::Load`.
 */
#include "platform/ui/layout/Measures.h"

#include "platform/storage/Storage.h"

namespace Platform {
namespace {

/// Row by row from the bottom.
enum class EAnchorName : uint8_t { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

} // namespace

void Anchor::Load(const StoredValue& stored, LoadContext&) {
    constexpr int NAMES_PER_ROW = 3;
    if (stored.IsList()) {
        Share = Read<Vec2>(stored);
    } else {
        // The names run in rows of three from the bottom, so the index holds both coordinates:
        // `TopLeft` is 6, which gives column 0 and row 2, halved to (0, 1).
        const int index = static_cast<int>(Read<EAnchorName>(stored));
        Share = Vec2(index % NAMES_PER_ROW, index / NAMES_PER_ROW) / 2.0F;
    }
}

void Length::Load(const StoredValue& stored, LoadContext&) {
    const std::string& text = stored.Text();
    if (text == "auto") {
        *this = {EKind::Auto};
    } else if (text == "fit") {
        *this = {EKind::Fit};
    } else if (text == "fill") {
        *this = {EKind::Fill};
    } else if (stored.Number() >= 0) {
        *this = Fixed(stored.Number());
    } else {
        stored.Fail("a length cannot be negative");
    }
}

void Extent::Load(const StoredValue& stored, LoadContext& context) {
    if (stored.IsList() && stored.Items().size() != 2) {
        stored.Fail("expected [width, height]");
    }
    // A single value loads both sides; in a list of two, front and back are width and height.
    Width.Load(stored.IsList() ? stored.Items().front() : stored, context);
    Height.Load(stored.IsList() ? stored.Items().back() : stored, context);
}

} // namespace Platform
