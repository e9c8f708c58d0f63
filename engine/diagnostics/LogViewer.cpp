/*
 * Collects log messages from enabling to disabling and draws them in an overlay that is rebuilt on
 * each GUI pass. A pass sets the scale first, so that all layout is in units of a screen 540 high,
 * then applies the pointer, and then draws. The toolbar runs before the lines, so a changed filter
 * or a clearing already shows in the same pass. Filters only hide entries: they stay in the list,
 * and saving writes them too.
 */
#include "engine/diagnostics/LogViewer.h"

#include <array>

#include "base/time/FTime.h"
#include "platform/Files.h"
#include "platform/graphics/Window.h"
#include "platform/scene/Time.h"
#include "platform/system/Application.h"

namespace Quarn {
namespace {

using ELevel = FDebug::ELevel;
using Platform::GuiArea;
using Platform::GuiPointer;
using Platform::Time;
using Platform::Vec2;

constexpr Vec2 FPS_BUTTON_SIZE{40, 22};
constexpr Vec2 TOOLBAR_SIZE{540, 21};
constexpr std::array FILTERS{ELevel::Print, ELevel::Info, ELevel::Warn, ELevel::Error};
/// Leaves the toolbar's end free, where the frame-rate button starts out in a window of 16:9.
constexpr float CONTROL_WIDTH = 70;

ELevel LevelOf(Platform::ELogKind kind) {
    switch (kind) {
        case Platform::ELogKind::Info: return ELevel::Info;
        case Platform::ELogKind::Warning: return ELevel::Warn;
        default: return ELevel::Error;
    }
}

Platform::Color ColorOf(ELevel level) {
    switch (level) {
        case ELevel::Warn: return {1, 0.85F, 0.35F};
        case ELevel::Error: return {1, 0.45F, 0.42F};
        default: return Platform::Colors::WHITE;
    }
}

} // namespace

// A screen of 1920 x 1080 gives 1920 / 1080 * 540 = 960 units.
float LogViewer::Width() {
    const Vec2 screen = Platform::Screen::Size();
    return screen.x / screen.y * Height;
}

void LogViewer::OnEnable() {
    GuiOverlay::OnEnable();
    LogEntries.reserve(MOST_ENTRIES);
    // At a width of 960 this is x = 500, so the button spans 500 to 540, just right of the seven
    // toolbar cells, which end at 490.
    mFPSPos = {(Width() + FPS_BUTTON_SIZE.x) / 2, 0};
    Platform::Log::AddListener({this, &LogViewer::OnLogMessage});
}

void LogViewer::OnUpdate() {
    FPS.Update();
}

void LogViewer::OnDisable() {
    GuiOverlay::OnDisable();
    Platform::Log::RemoveListener({this, &LogViewer::OnLogMessage});
}

void LogViewer::OnLogMessage(const Platform::LogMessage& message) {
    // Dropping the oldest 2048 at once means that the remaining entries are shifted once in 2048
    // messages, not for each new one. The list stays within the capacity reserved in OnEnable.
    if (LogEntries.size() >= MOST_ENTRIES) {
        LogEntries.erase(LogEntries.begin(), LogEntries.begin() + MOST_ENTRIES / 2);
    }
    LogEntries.push_back({LevelOf(message.Kind), message.Text + "\n" + message.Stack});
}

bool LogViewer::IsDisplayed(ELevel level) const {
    // True when adding the level's bits changes nothing, because the mask holds them all already.
    return (mDisplayLevels | level) == mDisplayLevels;
}

void LogViewer::OnGui(Platform::Gui& gui) {
    gui.SetScale(static_cast<float>(Platform::Screen::Size().y) / Height);
    Follow(gui.Pointer());
    // Repeated on each pass, since both a drag and a new window shape can put the button outside.
    // At a width of 960, x stays within 0 to 920 and y within 0 to 518.
    mFPSPos = glm::clamp(mFPSPos, Vec2(0), Vec2(Width(), Height) - FPS_BUTTON_SIZE);
    // The button comes last, so that it stays within reach wherever it lies.
    if (mIsVisibleLog) {
        ShowToolbar(gui);
        ShowLines(gui);
    }
    if (gui.Button({mFPSPos, FPS_BUTTON_SIZE}, FPS.ToString())) {
        mIsVisibleLog = !mIsVisibleLog;
        mScrollPos = {0, 0};
    }
}

void LogViewer::Follow(const GuiPointer& pointer) {
    if (pointer.Action == GuiPointer::EAction::Press) {
        // The press alone decides what the drag acts on. One that began on the button keeps to it
        // after the pointer has left its area, and one that began elsewhere keeps to the scroll
        // position.
        mIsFPSDragging = GuiArea{mFPSPos, FPS_BUTTON_SIZE}.Contains(pointer.Position);
    } else if (pointer.Action == GuiPointer::EAction::Drag && mIsFPSDragging) {
        mFPSPos -= pointer.Movement;
    } else if (pointer.Action == GuiPointer::EAction::Drag) {
        mScrollPos += pointer.Movement;
    }
}

void LogViewer::ShowToolbar(Platform::Gui& gui) {
    const Vec2 cellSize(CONTROL_WIDTH, TOOLBAR_SIZE.y);
    float cells = 0;
    // Each call hands out the next cell to the right, at x = 0, 70, 140 and so on, so the order of
    // the calls below is the order on screen.
    const auto nextCell = [&] { return GuiArea{{cells++ * cellSize.x, 0}, cellSize}; };

    for (const ELevel level : FILTERS) {
        if (gui.Toggle(nextCell(), FDebug::LevelName(level), IsDisplayed(level)) != IsDisplayed(level)) {
            // The exclusive or flips this level's bits and leaves the other filters as they are.
            mDisplayLevels = static_cast<ELevel>(static_cast<uint8_t>(mDisplayLevels) ^ static_cast<uint8_t>(level));
        }
    }
    if (gui.Button(nextCell(), "Clear")) {
        // Removes just the levels that are shown; entries behind a switched-off filter survive.
        std::erase_if(LogEntries, [&](const Entry& entry) { return IsDisplayed(entry.Level); });
    }
    if (gui.Button(nextCell(), "Save")) {
        Save();
    }
    const bool isPaused = Time::Scale() == 0;
    if (gui.Button(nextCell(), isPaused ? "Continue" : "Pause")) {
        Time::SetScale(isPaused ? 1 : 0);
    }
}

void LogViewer::ShowLines(Platform::Gui& gui) {
    gui.BeginScroll({{0, TOOLBAR_SIZE.y}, {Width(), Height - TOOLBAR_SIZE.y}}, mScrollPos);
    // Newest first, so that scroll position 0 shows the latest message. For a text of nothing but
    // line feeds the search gives npos, and npos + 1 wraps to 0, which leaves an empty view.
    for (auto entry = LogEntries.rbegin(); entry != LogEntries.rend(); ++entry) {
        // A line without a stack ends in a line feed, which would only waste room here.
        const std::string_view text = std::string_view(entry->Text).substr(0, entry->Text.find_last_not_of('\n') + 1);
        if (IsDisplayed(entry->Level) && !gui.Label(text, ColorOf(entry->Level))) {
            break;
        }
    }
    mScrollPos = gui.EndScroll();
}

void LogViewer::Save() const {
    std::string text;
    for (const Entry& entry : LogEntries) {
        text += entry.Text + "\n";
    }
    const std::string path =
        Platform::Files::Join(Platform::Application::DataDirectory(), std::to_string(FTime::Timestamp()) + ".log");
    Platform::Files::Replace(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    FDebug::Print("save log to: {0}", path);
}

} // namespace Quarn
