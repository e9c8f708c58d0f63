/*
 * Edits a string with keys and pointer, and draws it with its selection, caret, hint and count.
 * One field at most has the focus, kept in `focused`, which all fields share; `RouteKeys` passes
 * keystrokes to it through `Take`. Caret and anchor count UTF-32 codes, while the length limit
 * counts UTF-16 units. Either position may lie past the end of the text until `Layout` clamps it,
 * so code that needs a real index calls `Layout` first or reads `Selection`. `Draw` updates the
 * scroll offset `mShift` before it paints anything that depends on it.
 */
#include "platform/ui/elements/TextField.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "base/Errors.h"
#include "base/text/Utf8.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/drawing/Sprite.h"

namespace Platform {
namespace {

namespace Utf8 = Quarn::Utf8;

constexpr float CARET_WIDTH = 2;
constexpr float BLINK_PERIOD = 1;
// Home and End move the caret sideways by this, to aim well beyond the ends of a line.
constexpr float FAR = 1e6F;
constexpr char32_t MASK = U'•';
constexpr char32_t DELETE_CODE = 0x7F;
// Codes above this take two units in UTF-16, the others one.
constexpr char32_t LAST_SINGLE_UNIT = 0xFFFF;
/// Of the text's size.
constexpr float COUNT_SIZE_SHARE = 0.75F;
constexpr float COUNT_GAP = 8;
/// Of the text's colour, so that the band shows on a field of any colour and the text stays readable over it.
constexpr float SELECTION_ALPHA = 0.35F;

std::string CountOf(size_t length, int limit) {
    return std::to_string(length) + "/" + std::to_string(limit);
}

Weak<TextField> focused;

// True for codes that show nothing by themselves, such as joiners and variation selectors.
// `Insert` does not ask the font for a glyph for them.
bool IsIgnorable(char32_t code) {
    return u_hasBinaryProperty(static_cast<UChar32>(code), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

// True for the zero width joiner and the zero width non-joiner.
bool IsJoiner(char32_t code) {
    return u_hasBinaryProperty(static_cast<UChar32>(code), UCHAR_JOIN_CONTROL) != 0;
}

/// Belongs to the character before it: a mark, a selector, a joiner, or a tag of a flag.
bool IsExtending(char32_t code) {
    const auto kind = u_getIntPropertyValue(static_cast<UChar32>(code), UCHAR_GRAPHEME_CLUSTER_BREAK);
    return kind == U_GCB_EXTEND || kind == U_GCB_ZWJ || kind == U_GCB_SPACING_MARK;
}

/// The text in the pieces that each show as one character: a letter with its marks, an emoji with its selectors and
/// the emoji it is joined to, a flag with its tags.
std::vector<std::u32string> ClustersOf(const std::u32string& codes) {
    const auto text = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(codes.data()),
                                                    static_cast<int32_t>(codes.size()));
    UErrorCode status = U_ZERO_ERROR;
    // The root locale makes the pieces independent of the language of the device.
    const std::unique_ptr<icu::BreakIterator> breaks(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    std::vector<std::u32string> clusters;
    // Must come before the first use of `breaks`, which is not usable after a failure.
    if (U_FAILURE(status)) {
        throw Quarn::IOError(std::string("cannot split a text into characters: ") + u_errorName(status));
    }
    breaks->setText(text);
    // Offsets count UTF-16 units. An empty text gives `DONE` at once and so no clusters, and no
    // cluster is ever empty, which lets `Insert` call `front()` on each.
    for (int32_t begin = breaks->first(), end = breaks->next(); end != icu::BreakIterator::DONE;
         begin = std::exchange(end, breaks->next())) {
        std::u32string& cluster = clusters.emplace_back();
        // Steps by whole codes: an emoji stored as two units moves `at` from 0 to 2, so its halves
        // are not read as separate characters.
        for (int32_t at = begin; at < end; at = text.moveIndex32(at, 1)) {
            cluster.push_back(static_cast<char32_t>(text.char32At(at)));
        }
    }
    return clusters;
}

} // namespace

// Takes the string as it is: the length limit and the filters of `Insert` apply only to what is
// typed or pasted. The caret goes to the end.
void TextField::SetString(std::string_view string) {
    mString = string;
    // The position belonged to the old text and would make the next `Insert` drop a leading mark
    // for no reason.
    mLeftOutAt = std::string::npos;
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
    // Only the field that has the focus may end it, or disabling one field would stop the typing
    // in another.
    if (HasFocus()) {
        EndFocus();
    }
}

void TextField::OnPointerDown(const PointerEvent& event) {
    Focus();
    if (const std::optional<Vec2> point = GetRect().ScreenToLocal(event.Position)) {
        // `Focus` has put the caret at the end, and this moves it from there to the pointer. Point
        // and caret box are both in local coordinates, so their difference also holds within the
        // layout, whatever the origin and the scroll.
        MoveCaretBy(*point - CaretBox().Center());
    }
}

void TextField::RouteKeys(const Node* hit) {
    if (focused) {
        // A press on a child of the field counts as a press on the field itself.
        const bool isPressedElsewhere = Input::WasPointerPressed() && (!hit || !hit->IsWithin(focused->GetNode()));
        if (isPressedElsewhere || !focused->GetRect().IsInputOn()) {
            EndFocus();
        }
    }
    for (const Keystroke& stroke : Input::Keystrokes()) {
        // Checked anew for each stroke, because the one before may have moved the focus with Tab,
        // ended it with Escape, or run a handler that covered the field.
        if (focused && focused->IsWithinReach()) {
            focused->Take(stroke);
        }
    }
}

void TextField::Take(const Keystroke& stroke) {
    // Clamps caret and anchor to the text, which the cases below rely on when they calculate with
    // `mCaret`.
    Layout();
    const float lineHeight = Size * TextLayout::LINE_HEIGHT;
    const bool isSelecting = stroke.IsSelecting;
    // An arrow without Shift leaves a selection at the end it points to, as desktop fields do.
    const auto [first, end] = Selection();
    const bool isClosing = first != end && !isSelecting;
    switch (stroke.Key) {
        case EEditKey::Insert: Insert(stroke.Text); break;
        // With the caret at 0 the index wraps round to the largest `size_t`, which `Erase` ignores
        // as past the end.
        case EEditKey::Backspace: HasSelection() ? EraseSelection() : Erase(mCaret - 1); break;
        case EEditKey::Delete: HasSelection() ? EraseSelection() : Erase(mCaret); break;
        case EEditKey::Left: MoveCaret(isClosing ? first : std::max<size_t>(mCaret, 1) - 1, isSelecting); break;
        // May step one past the end; the next `Layout` brings it back.
        case EEditKey::Right: MoveCaret(isClosing ? end : mCaret + 1, isSelecting); break;
        case EEditKey::Up: MoveCaretBy({0, lineHeight}, isSelecting); break;
        case EEditKey::Down: MoveCaretBy({0, -lineHeight}, isSelecting); break;
        case EEditKey::Home: MoveCaretBy({-FAR, 0}, isSelecting); break;
        case EEditKey::End: MoveCaretBy({FAR, 0}, isSelecting); break;
        case EEditKey::Enter: IsMultiline ? Insert("\n") : OnSubmit.Invoke(); break;
        case EEditKey::Tab: FocusNeighbour(1); break;
        case EEditKey::BackTab: FocusNeighbour(-1); break;
        case EEditKey::Escape: EndFocus(); break;
        case EEditKey::SelectAll:
            mAnchor = 0;
            MoveCaret(std::string::npos, true);
            break;
        case EEditKey::Copy: CopySelection(); break;
        case EEditKey::Cut:
            // Since a masked text is not copied, cutting it would lose it.
            if (!IsMasked) {
                CopySelection();
                EraseSelection();
            }
            break;
    }
}

// Replaces the selection with what the field accepts of the typed text. Control codes are dropped
// first, then whole clusters that the font cannot draw, and the first cluster that exceeds the
// limit ends the insertion.
void TextField::Insert(std::string_view typed) {
    const auto [first, end] = Selection();
    std::u32string codes = Utf8::ToUtf32(mString);
    // The selection is about to be replaced, so its length does not count against the limit.
    const size_t kept = Utf8::Utf16Length(mString) - Utf8::Utf16Length(SelectedText());
    // Signed, because `SetString` may have left more text than the limit allows; the room is then
    // negative and nothing is accepted.
    auto room = static_cast<int64_t>(MaxLength) - static_cast<int64_t>(kept);
    std::u32string shown;
    for (const char32_t code : Utf8::ToUtf32(typed)) {
        const bool isControl = code < ' ' || code == DELETE_CODE;
        if (!isControl || (IsMultiline && code == '\n')) {
            shown.push_back(code);
        }
    }
    // A character goes whole or not at all: the joiners and selectors of an emoji that is left out would show
    // nothing, or join what was never meant to be joined.
    const auto isDrawable = [&](char32_t code) { return code == '\n' || IsIgnorable(code) || CanDraw(code); };
    std::u32string accepted;
    size_t begin = first;
    bool isUndrawableLeftOut = false;
    // An emoji and its selector may arrive in separate calls. If the emoji was left out at this
    // very position, the marks that follow it are left out too.
    bool isAfterLeftOut = first == end && first == mLeftOutAt;
    for (const std::u32string& cluster : ClustersOf(shown)) {
        if (isAfterLeftOut && IsExtending(cluster.front())) {
            continue;
        }
        isAfterLeftOut = !std::ranges::all_of(cluster, isDrawable);
        if (isAfterLeftOut) {
            isUndrawableLeftOut = true;
            // A joiner before it was to join it to what comes before.
            if (!accepted.empty() && IsJoiner(accepted.back())) {
                accepted.pop_back();
            } else if (accepted.empty() && begin == end && begin > 0 && IsJoiner(codes[begin - 1])) {
                // The joiner is already in the text, from an earlier call. Moving `begin` back
                // makes the replacement below remove it, even if nothing is accepted. This happens
                // once at most, as `begin` then differs from `end`.
                --begin;
            }
            continue;
        }
        for (const char32_t code : cluster) {
            room -= code > LAST_SINGLE_UNIT ? 2 : 1;
        }
        // With room for 1, an emoji of two units leaves -1 and is refused. Stopping here, instead
        // of trying the next cluster, keeps a shorter one from slipping in after a gap.
        if (room < 0) {
            break;
        }
        accepted += cluster;
    }
    // What takes nothing keeps the selection, so that a paste of what the field refuses loses no text.
    if (!accepted.empty() || begin != first) {
        mString = Utf8::FromUtf32(codes.replace(begin, end - begin, accepted));
        MoveCaret(begin + accepted.size());
    }
    // If nothing was accepted the position stays the same, so a whole series of trailing marks is
    // dropped one call after another.
    mLeftOutAt = isAfterLeftOut ? begin + accepted.size() : std::string::npos;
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
    // Index 0 is the font's glyph for missing characters. Without a font nothing is refused.
    return !font || font->Face().Find(code).Index != 0;
}

// Removes one code. An index past the end does nothing, which covers Delete at the end and
// Backspace at the start.
void TextField::Erase(size_t index) {
    if (std::u32string codes = Utf8::ToUtf32(mString); index < codes.size()) {
        mString = Utf8::FromUtf32(codes.erase(index, 1));
        mLeftOutAt = std::string::npos;
        MoveCaret(index);
    }
}

// The ordered ends of the selection, clamped on copies so that it can stay const. Both are equal
// when nothing is selected.
std::pair<size_t, size_t> TextField::Selection() const {
    const size_t length = Utf8::ToUtf32(mString).size();
    const size_t caret = std::min(mCaret, length);
    const size_t anchor = std::min(mAnchor, length);
    // `std::minmax` returns references to the two locals; the declared return type copies the
    // values before these go out of scope.
    return std::minmax(caret, anchor);
}

bool TextField::HasSelection() const {
    const auto [first, end] = Selection();
    return first != end;
}

void TextField::EraseSelection() {
    const auto [first, end] = Selection();
    mString = Utf8::FromUtf32(Utf8::ToUtf32(mString).erase(first, end - first));
    mLeftOutAt = std::string::npos;
    MoveCaret(first);
}

std::string TextField::SelectedText() const {
    const auto [first, end] = Selection();
    return Utf8::FromUtf32(Utf8::ToUtf32(mString).substr(first, end - first));
}

void TextField::CopySelection() const {
    // A password stays in the field: anything could read it from the clipboard.
    if (HasSelection() && !IsMasked) {
        Input::PutOnClipboard(SelectedText());
    }
}

// Without `isSelecting` the anchor follows, which drops the selection. The index may be past the
// end, and `npos` stands for the end.
void TextField::MoveCaret(size_t index, bool isSelecting) {
    mCaret = index;
    if (!isSelecting) {
        mAnchor = index;
    }
    // Restarts the blinking, so the caret is visible right after each move.
    mCaretMovedAt = Time::RealNow();
}

void TextField::MoveCaretBy(Vec2 way, bool isSelecting) {
    // Comes before `mCaret` is read, since it also clamps it.
    const TextLayout& layout = Layout();
    MoveCaret(layout.NearestGap(layout.GapAt(mCaret).Center() + way), isSelecting);
}

// Asks which node the canvas finds at the field's centre, so a field that is hidden or covered
// there gets no keys and is skipped by Tab.
bool TextField::IsWithinReach() const {
    const Node* const hit = GetRect().IsShown() ? Canvas::Current()->NodeAt(GetRect().ScreenBox().Center()) : nullptr;
    return hit != nullptr && hit->IsWithin(GetNode());
}

void TextField::FocusNeighbour(int step) {
    std::vector<TextField*> fields = GetNode().Top().FindComponentsInTree<TextField>();
    std::erase_if(fields, [](const TextField* field) { return !field->IsWithinReach(); });
    const ptrdiff_t index = std::ranges::find(fields, this) - fields.begin();
    // Adding the size keeps the sum from going negative: from the first of 3 fields, a step of -1
    // gives (0 - 1 + 3) % 3 = 2, the last. The field itself is in the list because `RouteKeys` has
    // checked its reach, so the list is not empty.
    fields[(index + step + std::ssize(fields)) % fields.size()]->Focus();
}

TextStyle TextField::Style() const {
    const Anchor align = IsMultiline ? Anchors::TOP_LEFT : Anchors::LEFT;
    // Tags stay off, so that typed text shows as it is and positions in the string match those in
    // the layout.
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
    // Compares by value, where a plain comparison of signed and unsigned numbers would convert a
    // negative one.
    const bool isFull = std::cmp_greater_equal(length, MaxLength);
    mCountBlock.Draw(list, room, {.Color = ToPixel(isFull ? Color : HintColor)}, placement);
}

void TextField::DrawSelection(DrawList& list, const Placement& placement) {
    const TextLayout& layout = Layout();
    const auto [first, end] = Selection();
    const Vec2 origin = mBlock.OriginIn(TextBox()) + mShift;
    // One band a line, since bands that meet would overlap where their edges fall between pixels.
    std::optional<Box> band;
    const auto drawBand = [&] {
        if (band) {
            DrawSprite(list, {.Area = band->Moved(origin), .Tint = Color.WithAlpha(SELECTION_ALPHA)}, placement);
        }
    };
    // Widens the band while characters share a line, told by the same lower edge. A selection over
    // two lines draws the first band when the second begins, and the last one after the loop.
    for (size_t index = first; index < end; ++index) {
        Box gap = layout.GapAt(index);
        gap.Max.x += layout.Characters()[index].Advance();
        if (band && band->Min.y == gap.Min.y) {
            band->Max.x = gap.Max.x;
        } else {
            drawBand();
            band = gap;
        }
    }
    drawBand();
}

// Brings positions and `mBlock` up to date with the string and returns the layout. It calls
// `TextBox`, which must therefore not call back into it.
const TextLayout& TextField::Layout() {
    const size_t length = Utf8::ToUtf32(mString).size();
    mCaret = std::min(mCaret, length);
    mAnchor = std::min(mAnchor, length);
    // One dot for each code keeps the caret's index valid for both the string and the mask.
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

// Moves the scroll by just as much as the caret sticks out: 12 past the right edge shifts the text
// by -12. The result is then limited to what the text needs.
void TextField::KeepCaretInView() {
    const Box view = TextBox();
    const Box caret = CaretBox();
    mShift += glm::max(view.Min - caret.Min, 0.0F) - glm::max(caret.Max - view.Max, 0.0F);
    // A text that has become shorter comes back. Its last gap tells how far it reaches, blanks at the end included.
    const Vec2 end = Layout().GapAt(std::string::npos).Min;
    // In a view 100 wide, a last gap at 148 gives 148 + 2 - 100 = 50, so the shift may run from
    // -50 to 0. Heights count downwards from the top, hence the minus.
    const Vec2 excess = glm::max(Vec2(end.x + CARET_WIDTH, -end.y) - view.Size(), 0.0F);
    mShift =
        IsMultiline ? Vec2(0, std::clamp(mShift.y, 0.0F, excess.y)) : Vec2(std::clamp(mShift.x, -excess.x, 0.0F), 0);
}

void TextField::Draw(DrawList& list, const Box& box, const Placement& placement) {
    // Comes first: it lays out `mBlock`, which is drawn below without being set again, and settles
    // `mShift` for selection, text and caret.
    KeepCaretInView();
    const Box textBox = TextBox();
    // Cuts only along the direction of scrolling, so tall marks on a single line may reach into
    // the padding above and below.
    const Box window = IsMultiline ? box.Inset({.Top = Padding.Top, .Bottom = Padding.Bottom})
                                   : box.Inset({.Left = Padding.Left - 1, .Right = Padding.Right - 1});
    Placement clipped = placement;
    clipped.Clip = placement.Clip.Intersection(placement.ToScreen.Bounds(window));

    // Drawn before the text, which then lies on top of the band.
    if (HasFocus() && HasSelection()) {
        DrawSelection(list, clipped);
    }
    if (mString.empty()) {
        mHintBlock.Set(Hint, Style());
        mHintBlock.Draw(list, textBox, {.Color = ToPixel(HintColor)}, clipped);
    } else {
        Placement shifted = clipped;
        // The shift is in local units, so it is turned into a screen direction first. Selection
        // and caret add it to their boxes instead and use the unshifted placement.
        shifted.ToScreen.Origin += placement.ToScreen.Direction(mShift);
        mBlock.Draw(list, textBox, {.Color = ToPixel(Color)}, shifted);
    }
    if (IsCounted) {
        DrawCount(list, box, clipped);
    }
    // Visible in the first half of each period: 0.3 after a move it shows, at 0.7 it does not, at
    // 1.2 it shows again.
    if (HasFocus() && std::fmod(Time::RealNow() - mCaretMovedAt, BLINK_PERIOD) < BLINK_PERIOD / 2) {
        DrawSprite(list, {.Area = CaretBox(), .Tint = Color}, clipped);
    }
}

} // namespace Platform
