/*
 * Fills the settings' general tab from the quality levels and the audio templates, and sends the
 * player's feedback. The quality and volume rows are copies of a pattern in the layout, one for
 * each level or template, and their handlers apply a change at once. Feedback is checked on the
 * device first, and the form is emptied only after the server has accepted it.
 */
#include "screens/GameSetting/GameSettingGeneralUI.h"

#include "base/text/NumberFormat.h"
#include "base/text/Utf8.h"
#include "client/net/GameNet.h"
#include "client/startup/GameLauncher.h"
#include "engine/audio/Audio.h"
#include "engine/ui/FUIToggle.h"
#include "platform/graphics/Quality.h"
#include "platform/system/Application.h"
#include "platform/ui/elements/Slider.h"
#include "platform/ui/elements/TextField.h"
#include "protocol/messages/FeedbackProto.h"
#include "screens/Screens.h"
#include "screens/SmallTips/SmallTipsUI.h"

namespace Game {
namespace {

using Platform::Quality;
using Quarn::Audio;

constexpr std::string_view FEEDBACK_TEXT = "fan kui nei rong";
constexpr std::string_view FEEDBACK_CONTACT = "fan kui lian xi";
constexpr std::string_view FEEDBACK_SEND = "fan kui fa song";

// In 16-bit units.
constexpr size_t MAX_FEEDBACK_LENGTH = 1024;
constexpr size_t MAX_CONTACT_LENGTH = 128;

void OnClickQuality(FUIClickable& button) {
    // The cast must name the very type that QualityUI stored. With another integer type in
    // UserData, std::any_cast would throw.
    GameSettingGeneralUI::SetQualityLevel(std::any_cast<int32_t>(button.UserData));
}

void SetUpVolumeRow(const UIAssetConfig& row, const Audio::Template& audio) {
    const auto showVolume = [value = row.Q<Text>("value")](float volume) {
        value->SetString(Quarn::FormatNumber(volume, "p0"));
    };
    row.Q<Text>("label")->SetString(Lang::Get("audio-" + audio.Name()));
    showVolume(audio.Volume());

    Slider& slider = *row.Q<Slider>("slider");
    slider.SetValue(audio.Volume());
    // Added after SetValue, so that placing the slider at the present volume does not count as a
    // change. The handler keeps the template's name and looks it up at each move, and so holds no
    // reference to `audio` beyond this call.
    slider.OnValueChanged.Add([name = audio.Name(), showVolume](float volume) {
        Audio::GetTemplate(name).SetVolume(volume);
        showVolume(volume);
    });
}

/// Why the feedback cannot be sent; empty when it can.
std::string FaultOf(const FeedbackProto::Data& feedback) {
    // Only the content is required; the contact may stay empty.
    if (Quarn::StringQuarnUtility::IsBlank(feedback.Content)) {
        return "反馈内容不能为空";
    }
    // Both limits are inclusive: 1024 units pass and 1025 do not. A common Chinese character is
    // one unit, though three bytes in UTF-8, so 1024 of them fit where a count of bytes would give
    // 3072. Most emoji take two units, so 512 of those fill the limit.
    if (Quarn::Utf8::Utf16Length(feedback.Content) > MAX_FEEDBACK_LENGTH ||
        Quarn::Utf8::Utf16Length(feedback.Contact) > MAX_CONTACT_LENGTH) {
        return "内容超出1024个字,或者联系方式超长";
    }
    return {};
}

} // namespace

void GameSettingGeneralUI::SetQualityLevel(int32_t level) {
    GameLauncher::SetQualityLevel(level);
}

void GameSettingGeneralUI::OnBegin() {
    QualityUI();
    AudioUI();
    FeedbackUI();
}

void GameSettingGeneralUI::QualityUI() {
    const UIAssetConfig& pattern = QUI("quality item");
    for (int32_t level = 0; level < std::ssize(Quality::Levels()); ++level) {
        const UIAssetConfig& item = pattern.Instantiate(Q<Node>("quality item root"));
        item.Q<FUIToggle>("toggle")->SetIsSelected(level == Quality::Level());
        FUIButton& button = *item.Q<FUIButton>("btn");
        button.Label()->SetString(Lang::Get("quality_" + std::string(Quality::Levels()[level].Name)));
        button.UserData = level;
        button.AddClickHandle(&OnClickQuality);
    }
    // The pattern stands for no level itself. It is hidden last, so that the copies are taken
    // while it is still active.
    pattern.GetNode().SetActive(false);
}

void GameSettingGeneralUI::AudioUI() {
    for (const Audio::Template& audio : Audio::Templates()) {
        SetUpVolumeRow(QUI("progress").Instantiate(Q<Node>("audio container")), audio);
    }
}

void GameSettingGeneralUI::FeedbackUI() {
    Q<FUIButton>(FEEDBACK_SEND).AddClickHandleAsync(this, &GameSettingGeneralUI::SendFeedback);
}

Task<> GameSettingGeneralUI::SendFeedback() {
    auto& text = Q<TextField>(FEEDBACK_TEXT);
    auto& contact = Q<TextField>(FEEDBACK_CONTACT);
    // The fields are copied here, so what the player types during the wait does not change what is
    // sent.
    const FeedbackProto::Data feedback{.Content = text.String(),
                                       .Contact = contact.String(),
                                       .Device = std::string(Platform::Application::PlatformName())};
    if (const std::string fault = FaultOf(feedback); !fault.empty()) {
        AllModuleDefines::MsgBox().OpenUI(fault);
        co_return;
    }
    const auto reply = co_await GameNet::Req(feedback).Send(true);
    if (!reply.IsSuccess()) {
        // Both ways out on a failure leave the fields alone, so the player can try again without
        // typing the text anew.
        AllModuleDefines::MsgBox().OpenUI("失败 " + Quarn::EnumToString(reply.StateCode) + "\n" + reply.Message);
        co_return;
    }
    text.SetString("");
    contact.SetString("");
    SmallTipsUI::Show(Lang::Get("feedbackSent"));
}

} // namespace Game
