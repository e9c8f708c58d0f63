#pragma once

#include <string>
#include <utility>

#include "platform/Maths.h"
#include "platform/input/Input.h"
#include "platform/scene/WiredEvent.h"
#include "platform/ui/RectPart.h"
#include "platform/ui/pointer/PointerListeners.h"
#include "platform/ui/text/TextBlock.h"

namespace Platform {

/// A text that the player edits. A press gives it the focus, which one field has at a time; Tab passes that on, and a
/// press elsewhere or Escape ends it. The text moves so that the caret stays in view. A frame is an `Image` before it
/// on the same node. What its font cannot draw, it does not take: the player would see only a sign for a missing glyph.
/// Shift with a move selects, and what is typed or pasted replaces the selection. A masked field copies nothing out.
class TextField final : public RectPart, public PressListener {
public:
    static constexpr std::string_view MAIN_FIELD = "Hint";

    /// Shown while the text is empty.
    std::string Hint;
    /// The canvas's default font when null.
    AssetRef<Platform::Font> Font;
    float Size = 22;
    Platform::Color Color = Colors::WHITE;
    Platform::Color HintColor = Colors::WHITE.WithAlpha(0.4F);
    Insets Padding{14, 8, 14, 8};
    /// Shows a dot for each character.
    bool IsMasked = false;
    /// Wraps, and takes Enter as a new line.
    bool IsMultiline = false;
    /// The most 16-bit units that the player can enter.
    int MaxLength = 4096;
    /// Shows at its right end how much of `MaxLength` the text takes, so that the limit comes as no surprise.
    bool IsCounted = false;
    /// Enter in a field of one line.
    WiredEvent<> OnSubmit;
    /// Typed characters were left out because the font cannot draw them.
    WiredEvent<> OnUndrawable;

    static constexpr auto Fields() {
        return std::tuple{Field{"String", &TextField::mString},
                          Field{"Hint", &TextField::Hint},
                          Field{"Font", &TextField::Font},
                          Field{"Size", &TextField::Size},
                          Field{"Color", &TextField::Color},
                          Field{"HintColor", &TextField::HintColor},
                          Field{"Padding", &TextField::Padding},
                          Field{"IsMasked", &TextField::IsMasked},
                          Field{"IsMultiline", &TextField::IsMultiline},
                          Field{"MaxLength", &TextField::MaxLength},
                          Field{"IsCounted", &TextField::IsCounted},
                          Field{"OnSubmit", &TextField::OnSubmit},
                          Field{"OnUndrawable", &TextField::OnUndrawable}};
    }

    static constexpr auto Methods() { return std::tuple{Method{"Focus", &TextField::Focus}}; }

    const std::string& String() const { return mString; }
    /// Puts the caret at the end.
    void SetString(std::string_view string);

    bool HasFocus() const;
    void Focus();

    /// Hands the frame's keystrokes to the focused field. `hit` is the node under the pointer, or null.
    static void RouteKeys(const Node* hit);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent&) override {}

protected:
    void OnDisable() override;
    void Draw(DrawList& list, const Box& box, const Placement& placement) override;
    bool CatchesPointer() const override { return true; }

private:
    static void EndFocus();

    void Take(const Keystroke& stroke);
    void Insert(std::string_view typed);
    bool CanDraw(char32_t code) const;
    void Erase(size_t index);
    /// From the first character to the gap after the last, in characters; empty where the caret is.
    std::pair<size_t, size_t> Selection() const;
    bool HasSelection() const;
    std::string SelectedText() const;
    void EraseSelection();
    void CopySelection() const;
    /// With `isSelecting`, the selection's other end stays where it is.
    void MoveCaret(size_t index, bool isSelecting = false);
    /// Moves to the gap that is nearest to a point, given from the middle of the caret.
    void MoveCaretBy(Vec2 way, bool isSelecting = false);
    /// False while a message box or the input blocker lies over the field.
    bool IsWithinReach() const;
    void FocusNeighbour(int step);

    /// Brings the block and the caret up to date with the text.
    const TextLayout& Layout();
    /// Without the room of the count.
    Box TextBox();
    Box CaretBox();
    void KeepCaretInView();
    TextStyle Style() const;
    TextStyle CountStyle() const;
    /// What the count takes from the right of the text, its gap included.
    float CountRoom();
    void DrawCount(DrawList& list, const Box& box, const Placement& placement);
    void DrawSelection(DrawList& list, const Placement& placement);

    std::string mString;
    /// In characters. Beyond the end means at the end.
    size_t mCaret = std::string::npos;
    /// Where the last typing left out a character that the font cannot draw, or npos. What would join or modify that
    /// character, typed next, goes with it.
    size_t mLeftOutAt = std::string::npos;
    /// The end of the selection that stays while Shift moves the caret.
    size_t mAnchor = std::string::npos;
    float mCaretMovedAt = 0;
    Vec2 mShift{0};
    TextBlock mBlock;
    TextBlock mHintBlock;
    TextBlock mCountBlock;
    /// The count of a full field, which the room of the count is measured by.
    TextBlock mFullCountBlock;
};

} // namespace Platform
