#pragma once

#include "client/panels/UIScript.h"

namespace Game {

/// The settings' first tab: graphics quality, a volume for each audio template, and the feedback form.
class GameSettingGeneralUI : public UIScript {
public:
    /// Applies and stores a level, as the start-up does.
    static void SetQualityLevel(int32_t level);

protected:
    void OnBegin() override;

private:
    void QualityUI();
    void AudioUI();
    void FeedbackUI();
    Task<> SendFeedback();
};

} // namespace Game
