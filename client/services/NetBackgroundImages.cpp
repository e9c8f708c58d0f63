/*
 * Fades pictures from the web into one another on two image elements that take turns. OnEnable
 * starts RunSlideshow, which gathers the addresses, downloads one picture after another and hands
 * each to SwitchTo, until OnDisable cancels it. SwitchTo remembers the picture in the static
 * LastDownloadedImage, and OnEnable shows that one at once, so there is something to see while the
 * next download runs.
 */
#include "client/services/NetBackgroundImages.h"

#include <algorithm>
#include <random>

#include "base/logging/FDebug.h"
#include "base/text/StringQuarnUtility.h"
#include "engine/EngineQuarnHelperExtensionMethods.h"
#include "engine/ui/UIDefine.h"
#include "platform/net/WebRequest.h"
#include "platform/scene/Delay.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Rect.h"
#include "platform/ui/elements/RawImage.h"

namespace Game {
namespace {

using Platform::WebRequest;
using Picture = Platform::AssetRef<Platform::Texture>;

constexpr float SHOW_SECONDS = 10;
// Shorter than SHOW_SECONDS, so a fade of the slideshow is over before its next switch.
constexpr float FADE_SECONDS = 5;

Task<std::vector<std::string>> DownloadList(std::string url) {
    const auto request = WebRequest::Get(std::move(url));
    co_await request->Wait();
    if (!request->IsSuccess()) {
        FDebug::Warn("download background images list failure\n{0}", request->Error());
        co_return {};
    }
    std::string text = request->Text();
    // A CR LF pair turns into two line feeds, and the empty entry between them is erased below
    // with the blank lines.
    std::ranges::replace(text, '\r', '\n');
    std::vector<std::string> addresses = Quarn::StringQuarnUtility::Split('\n', text);
    std::erase(addresses, "");
    co_return addresses;
}

/// Null, with a warning, when there is no picture at the address.
Task<Picture> DownloadPicture(std::string url) {
    const auto request = WebRequest::Get(std::move(url));
    co_await request->Wait();
    std::string failure = request->Error();
    if (request->IsSuccess()) {
        try {
            // A request can succeed and still bring bytes that are no picture, which counts as a
            // failure too.
            co_return std::make_shared<Platform::Texture>(Platform::Bitmap::Decode(request->Bytes()));
        } catch (const Quarn::FormatError& error) {
            failure = error.what();
        }
    }
    FDebug::Warn("download background image failure\n{0}", failure);
    co_return nullptr;
}

/// The previous address only when there is no other.
std::string PickAnother(std::vector<std::string> addresses, const std::string& previous) {
    // With A, B and C in the list and B shown before, the choice is between A and C. A list of B
    // alone gives B again.
    std::erase(addresses, previous);
    if (addresses.empty()) {
        return previous;
    }
    std::random_device random;
    return addresses[std::uniform_int_distribution<size_t>(0, addresses.size() - 1)(random)];
}

void Show(RawImage& element, const Picture& picture) {
    const Platform::Vec2 screen = UIDefine::Inst->UICamera().Size;
    const Platform::Vec2 pixels = picture->Size();
    element.GetNode().SetActive(true);
    element.SetTexture(picture);
    // Keeps the proportions: a picture narrower than the screen is scaled to its width, any other
    // to its height. On a screen of 1920 by 1080, 960 by 600 pixels become 1920 by 1200, and 3840
    // by 2160 become 1920 by 1080.
    Rect::Of(element.GetNode()).SetSize(pixels * (screen.x > pixels.x ? screen.x / pixels.x : screen.y / pixels.y));
}

} // namespace

void NetBackgroundImages::OnEnable() {
    Tasks().Start(RunSlideshow());
    if (LastDownloadedImage) {
        // The second element, because the first SwitchTo of a new component fills the first one
        // and fades the second out.
        Show(*BackgroundImagesUI2, LastDownloadedImage);
        if (auto* const plainImage = GetNode().FindComponent<Graphic>()) {
            plainImage->Destroy();
        }
    }
}

void NetBackgroundImages::OnStart() {
    if (DefaultImage) {
        SwitchTo(DefaultImage);
    }
}

void NetBackgroundImages::OnDisable() {
    Tasks().Cancel();
}

Task<> NetBackgroundImages::RunSlideshow() {
    std::vector<std::string> addresses = RawImageUrls;
    if (addresses.empty() && !ListUrl.empty()) {
        addresses = co_await DownloadList(ListUrl);
    }
    std::string address;
    size_t failuresInARow = 0;
    while (!addresses.empty()) {
        address = PickAnother(addresses, address);
        // With three addresses, two failures in a row each move on at once, and the third waits
        // the full 10 seconds. A picture that is shown sets the count back to 0.
        if (const Picture picture = co_await DownloadPicture(address)) {
            SwitchTo(picture);
        } else if (++failuresInARow < addresses.size()) {
            continue;
        }
        // A list that keeps failing waits as well, or it would flood the server and the log.
        failuresInARow = 0;
        co_await Platform::Delay::Seconds(SHOW_SECONDS);
    }
}

void NetBackgroundImages::SwitchTo(const Picture& picture) {
    const bool isFirst = mActiveBackgroundIndex == 0;
    RawImage& target = isFirst ? *BackgroundImagesUI1 : *BackgroundImagesUI2;
    RawImage& other = isFirst ? *BackgroundImagesUI2 : *BackgroundImagesUI1;
    mActiveBackgroundIndex = isFirst ? 1 : 0;
    LastDownloadedImage = picture;

    if (other.GetNode().IsActive()) {
        Tweens::Alpha(other, 0, FADE_SECONDS);
    }
    Show(target, picture);
    target.GetNode().MoveToLast();
    // Starts from nothing, or the new picture would cover the old one at once instead of fading
    // in.
    Quarn::SetColorAlpha(target, 0);
    Tweens::Alpha(target, 1, FADE_SECONDS);
}

} // namespace Game
