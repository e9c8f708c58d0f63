#include "platform/ui/elements/TextField.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/text/Utf8.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/drawing/Sprite.h"

namespace Platform {
namespace {

namespace Utf8 = Quarn::Utf8;

constexpr float CARET_WIDTH = 2;
constexpr float BLINK_PERIOD = 1;
constexpr float FAR = 1e6F;
constexpr char32_t MASK = U'•';
constexpr char32_t DELETE_CODE = 0x7F;
constexpr char32_t LAST_SINGLE_UNIT = 0xFFFF;
/// Of the text's size.
constexpr float COUNT_SIZE_SHARE = 0.75F;
constexpr float COUNT_GAP = 8;

std::string CountOf(size_t length, int limit) {
    return std::to_string(length) + "/" + std::to_string(limit);
}

Weak<TextField> focused;

} // namespace

void TextField::SetString(std::string_view string) {
    mString = string;
    MoveCaret(std::string::npos);
}

bool TextField::HasFocus() const {
    return focused == this;
}

void TextField::Focus() {
    if (IsRunning()) {
        focused = this;
        MoveCaret(std::string::npos);
        Input::BeginTyping(GetRect().ScreenBox().Min);
    }
}

void TextField::EndFocus() {
    focused = nullptr;
    Input::EndTyping();
}

void TextField::OnDisable() {
    if (HasFocus()) {
        EndFocus();
    }
}

void TextField::OnPointerDown(const PointerEvent& event) {
    Focus();
    if (const std::optional<Vec2> point = GetRect().ScreenToLocal(event.Position)) {
        MoveCaretBy(*point - CaretBox().Center());
    }
}

void TextField::RouteKeys(const Node* hit) {
    if (focused) {
        const bool isPressedElsewhere = Input::WasPointerPressed() && (!hit || !hit->IsWithin(focused->GetNode()));
        if (isPressedElsewhere || !focused->GetRect().IsInputOn()) {
            EndFocus();
        }
    }
    for (const Keystroke& stroke : Input::Keystrokes()) {
        if (focused && focused->IsWithinReach()) {
            focused->Take(stroke);
        }
    }
}

void TextField::Take(const Keystroke& stroke) {
    Layout();
    const float lineHeight = Size * TextLayout::LINE_HEIGHT;
    switch (stroke.Key) {
        case EEditKey::Insert: Insert(stroke.Text); break;
        case EEditKey::Backspace: Erase(mCaret - 1); break;
        case EEditKey::Delete: Erase(mCaret); break;
        case EEditKey::Left: MoveCaret(std::max<size_t>(mCaret, 1) - 1); break;
        case EEditKey::Right: MoveCaret(mCaret + 1); break;
        case EEditKey::Up: MoveCaretBy({0, lineHeight}); break;
        case EEditKey::Down: MoveCaretBy({0, -lineHeight}); break;
        case EEditKey::Home: MoveCaretBy({-FAR, 0}); break;
        case EEditKey::End: MoveCaretBy({FAR, 0}); break;
        case EEditKey::Enter: IsMultiline ? Insert("\n") : OnSubmit.Invoke(); break;
        case EEditKey::Tab: FocusNeighbour(1); break;
        case EEditKey::BackTab: FocusNeighbour(-1); break;
        case EEditKey::Escape: EndFocus(); break;
    }
}

void TextField::Insert(std::string_view typed) {
    auto room = static_cast<int64_t>(MaxLength) - static_cast<int64_t>(Utf8::Utf16Length(mString));
    std::u32string accepted;
    bool isUndrawableLeftOut = false;
    for (const char32_t code : Utf8::ToUtf32(typed)) {
        const bool isControl = code < ' ' || code == DELETE_CODE;
        if (isControl && !(IsMultiline && code == '\n')) {
            continue;
        }
        if (!isControl && !CanDraw(code)) {
            isUndrawableLeftOut = true;
            continue;
        }
        room -= code > LAST_SINGLE_UNIT ? 2 : 1;
        if (room < 0) {
            break;
        }
        accepted.push_back(code);
    }
    mString = Utf8::FromUtf32(Utf8::ToUtf32(mString).insert(mCaret, accepted));
    MoveCaret(mCaret + accepted.size());
    if (isUndrawableLeftOut) {
        OnUndrawable.Invoke();
    }
}

bool TextField::CanDraw(char32_t code) const {
    // A masked text shows one dot for every character.
    if (IsMasked) {
        return true;
    }
    const AssetRef<Platform::Font>& font = TextBlock::FontOf(Style());
    return !font || font->Face().Find(code).Index != 0;
}

void TextField::Erase(size_t index) {
    if (std::u32string codes = Utf8::ToUtf32(mString); index < codes.size()) {
        mString = Utf8::FromUtf32(codes.erase(index, 1));
        MoveCaret(index);
    }
}

void TextField::MoveCaret(size_t index) {
    mCaret = index;
    mCaretMovedAt = Time::RealNow();
}

void TextField::MoveCaretBy(Vec2 way) {
    const TextLayout& layout = Layout();
    MoveCaret(layout.NearestGap(layout.GapAt(mCaret).Center() + way));
}

bool TextField::IsWithinReach() const {
    const Node* const hit = GetRect().IsShown() ? Canvas::Current()->NodeAt(GetRect().ScreenBox().Center()) : nullptr;
    return hit != nullptr && hit->IsWithin(GetNode());
}

void TextField::FocusNeighbour(int step) {
    std::vector<TextField*> fields = GetNode().Top().FindComponentsInTree<TextField>();
    std::erase_if(fields, [](const TextField* field) { return !field->IsWithinReach(); });
    const ptrdiff_t index = std::ranges::find(fields, this) - fields.begin();
    fields[(index + step + std::ssize(fields)) % fields.size()]->Focus();
}

TextStyle TextField::Style() const {
    const Anchor align = IsMultiline ? Anchors::TOP_LEFT : Anchors::LEFT;
    return {.Face = Font, .Size = Size, .Align = align.Share, .Wraps = IsMultiline, .HasTags = false};
}

TextStyle TextField::CountStyle() const {
    const glm::vec2 align = IsMultiline ? glm::vec2(1, 0) : glm::vec2(1, 0.5F);
    return {.Face = Font, .Size = Size * COUNT_SIZE_SHARE, .Align = align, .Wraps = false, .HasTags = false};
}

float TextField::CountRoom() {
    if (!IsCounted) {
        return 0;
    }
    // As wide as a full count, so that the text keeps its place while the count grows.
    mFullCountBlock.Set(CountOf(MaxLength, MaxLength), CountStyle());
    return mFullCountBlock.NaturalWidth() + COUNT_GAP;
}

void TextField::DrawCount(DrawList& list, const Box& box, const Placement& placement) {
    const size_t length = Utf8::Utf16Length(mString);
    const Box text = TextBox();
    const Box room{{text.Max.x + COUNT_GAP, text.Min.y}, {box.Max.x - Padding.Right, text.Max.y}};
    mCountBlock.Set(CountOf(length, MaxLength), CountStyle());
    const bool isFull = std::cmp_greater_equal(length, MaxLength);
    mCountBlock.Draw(list, room, {.Color = ToPixel(isFull ? Color : HintColor)}, placement);
}

const TextLayout& TextField::Layout() {
    const size_t length = Utf8::ToUtf32(mString).size();
    mCaret = std::min(mCaret, length);
    mBlock.Set(IsMasked ? Utf8::FromUtf32(std::u32string(length, MASK)) : mString, Style());
    return mBlock.LayoutIn(TextBox().Size());
}

Box TextField::TextBox() {
    Box box = GetRect().LocalBox().Inset(Padding);
    box.Max.x -= CountRoom();
    return box;
}

Box TextField::CaretBox() {
    const TextLayout& layout = Layout();
    Box caret = layout.GapAt(mCaret).Moved(mBlock.OriginIn(TextBox()) + mShift);
    caret.Max.x += CARET_WIDTH;
    return caret;
}

void TextField::KeepCaretInView() {
    const Box view = TextBox();
    const Box caret = CaretBox();
    mShift += glm::max(view.Min - caret.Min, 0.0F) - glm::max(caret.Max - view.Max, 0.0F);
    // A text that has become shorter comes back. Its last gap tells how far it reaches, blanks at the end included.
    const Vec2 end = Layout().GapAt(std::string::npos).Min;
    const Vec2 excess = glm::max(Vec2(end.x + CARET_WIDTH, -end.y) - view.Size(), 0.0F);
    mShift =
        IsMultiline ? Vec2(0, std::clamp(mShift.y, 0.0F, excess.y)) : Vec2(std::clamp(mShift.x, -excess.x, 0.0F), 0);
}

void TextField::Draw(DrawList& list, const Box& box, const Placement& placement) {
    KeepCaretInView();
    const Box textBox = TextBox();
    const Box window = IsMultiline ? box.Inset({.Top = Padding.Top, .Bottom = Padding.Bottom})
                                   : box.Inset({.Left = Padding.Left - 1, .Right = Padding.Right - 1});
    Placement clipped = placement;
    clipped.Clip = placement.Clip.Intersection(placement.ToScreen.Bounds(window));

    if (mString.empty()) {
        mHintBlock.Set(Hint, Style());
        mHintBlock.Draw(list, textBox, {.Color = ToPixel(HintColor)}, clipped);
    } else {
        Placement shifted = clipped;
        shifted.ToScreen.Origin += placement.ToScreen.Direction(mShift);
        mBlock.Draw(list, textBox, {.Color = ToPixel(Color)}, shifted);
    }
    if (IsCounted) {
        DrawCount(list, box, clipped);
    }
    if (HasFocus() && std::fmod(Time::RealNow() - mCaretMovedAt, BLINK_PERIOD) < BLINK_PERIOD / 2) {
        DrawSprite(list, {.Area = CaretBox(), .Tint = Color}, clipped);
    }
}

} // namespace Platform
