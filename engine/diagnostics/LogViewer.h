#pragma once

#include <string>
#include <vector>

#include "base/logging/FDebug.h"
#include "engine/diagnostics/FpsStatistic.h"
#include "platform/system/Log.h"
#include "platform/ui/Gui.h"

namespace Quarn {

/// The developer's overlay: a small button that shows the frame rate and opens the engine's log, with filters,
/// clearing, saving and pausing. It keeps the newest lines that were logged while it was enabled.
class LogViewer : public Platform::GuiOverlay {
public:
    /// Of the overlay's own space, which is scaled to the screen's height.
    static constexpr float Height = 540;
    static constexpr size_t MOST_ENTRIES = 4096;

    struct Entry {
        FDebug::ELevel Level;
        std::string Text;
    };

    FpsStatistic FPS = FpsStatistic::Create(1);
    /// Oldest first.
    std::vector<Entry> LogEntries;

    static float Width();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnGui(Platform::Gui& gui) override;

private:
    void OnLogMessage(const Platform::LogMessage& message);
    bool IsDisplayed(FDebug::ELevel level) const;
    void Follow(const Platform::GuiPointer& pointer);
    void ShowToolbar(Platform::Gui& gui);
    void ShowLines(Platform::Gui& gui);
    void Save() const;

    FDebug::ELevel mDisplayLevels = FDebug::ELevel::All;
    Platform::Vec2 mScrollPos{0};
    bool mIsVisibleLog = false;
    Platform::Vec2 mFPSPos{0};
    bool mIsFPSDragging = false;
};

} // namespace Quarn
