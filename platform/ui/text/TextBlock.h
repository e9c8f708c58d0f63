#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/ui/drawing/DrawList.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/text/TextQuads.h"

namespace Platform {

/// Whatever decides where a text's characters stand.
struct TextStyle {
    /// The canvas's default font when null.
    AssetRef<Font> Face;
    float Size = 20;
    /// A text that overflows its box shrinks down to this size; 0 for never.
    float MinSize = 0;
    /// Where the text stands in its box, as in an `Anchor`.
    glm::vec2 Align{0, 1};
    float LineSpacing = 1;
    bool Wraps = true;
    bool HasTags = true;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// A text that is measured and drawn in every frame, but set and turned into quads only when something has changed.
/// Without any font it is empty.
class TextBlock {
public:
    /// What a text of this style is drawn with; null when there is no font at all.
    static const AssetRef<Font>& FontOf(const TextStyle& style);

    /// Cheap when nothing is new.
    void Set(std::string_view text, const TextStyle& style);

    float NaturalWidth();
    float HeightAt(float width);

    const TextLayout& LayoutIn(glm::vec2 boxSize);
    /// Where the layout's origin lies when the text stands in a box.
    glm::vec2 OriginIn(const Box& box);

    /// `paint.PixelScale` is chosen here.
    void Draw(DrawList& list, const Box& box, TextPaint paint, const Placement& placement);

private:
    static constexpr float UNKNOWN = -1;

    TextLayout Flow(float width, float scale) const;
    float ChoosePixelScale(const Placement& placement);

    std::string mText;
    TextStyle mStyle;
    AssetRef<Font> mFont;
    std::vector<StyledCharacter> mCharacters;

    float mNaturalWidth = UNKNOWN;
    float mMeasuredWidth = UNKNOWN;
    float mMeasuredHeight = 0;
    glm::vec2 mBoxSize{UNKNOWN};
    TextLayout mLayout;
    TextQuads mQuads;
    float mLastScale = 0;
};

} // namespace Platform
