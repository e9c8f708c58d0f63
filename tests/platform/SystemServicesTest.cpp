/*
 * Checks preferences, file replacement, the log, analytics and the login SDK against real files
 * and threads. The services keep state for the whole process and write below one data directory,
 * so SetUp points them to a temporary one and TearDown resets them while it still exists. Values
 * are read back through the services and also from the files themselves. Log messages reach their
 * listeners during a frame, whereas SDK answers arrive on another thread and are waited for.
 */
#include <algorithm>
#include <filesystem>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/scene/FrameLoop.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/OrvanSdk.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/system/Preferences.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace Platform {
namespace {

class SystemServicesTest : public testing::Test {
protected:
    void SetUp() override { Application::SetDataDirectory(mData.Path()); }

    void TearDown() override {
        OrvanSdk::Reset();
        Analytics::Reset();
        Preferences::Reset();
        Log::Reset();
        Application::Reset();
        FrameLoop::Reset();
    }

    Testing::TempDirectory mData;
};

TEST_F(SystemServicesTest, PreferencesAreWrittenWithTheFrameForTheirOwnerAlone) {
    // A stale part file with other contents and permissions is in the way; neither may end up in
    // the finished file.
    mData.Write("preferences.part", "left over, and readable by all");
    // The line break, the equals sign and the character outside ASCII must all come back from the
    // file unchanged.
    Preferences::SetString("Token", "a\nb=密");
    Preferences::SetInt("Level", -2);
    Preferences::SetFloat("Volume", 0.1F);
    Preferences::SetInt("Gone", 1);
    Preferences::Remove("Gone");
    FrameLoop::Step(0);
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(mData.PathOf("preferences")).permissions(),
              perms::owner_read | perms::owner_write);

    // Forgets the values in memory, so the reads below have to come from the file.
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetString("Token"), "a\nb=密");
    EXPECT_EQ(Preferences::GetInt("Level"), -2);
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.1F);
    // A value stored as another type counts as absent, so the caller's default comes back.
    EXPECT_EQ(Preferences::GetInt("Volume", 7), 7);
    EXPECT_FALSE(Preferences::Contains("Gone"));
}

TEST_F(SystemServicesTest, DamagedPreferencesKeepWhatCanBeRead) {
    const Testing::LogCapture log;
    Preferences::SetInt("a", 1);
    Preferences::SetString("b", "cut short");
    Preferences::Reset();
    const std::string file = mData.Read("preferences");
    // The missing three bytes belong to the value of b. The entry before it is whole and must
    // survive, while b falls back to the default.
    mData.Write("preferences", file.substr(0, file.size() - 3));
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_EQ(Preferences::GetString("b", "none"), "none");
    EXPECT_TRUE(log.Contains("cannot read"));

    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    // The damaged file is kept byte for byte under another name, so nothing is lost when the
    // preferences are written anew.
    EXPECT_EQ(mData.Read("preferences.damaged"), file.substr(0, file.size() - 3));
}

TEST_F(SystemServicesTest, AFileThatCannotBeReplacedLeavesNoPartBehind) {
    const std::string blocked = mData.PathOf("blocked");
    // A directory under the target's name makes the replacement fail after the part file was
    // written, which then has to be removed.
    std::filesystem::create_directory(blocked);
    const uint8_t bytes[] = {1, 2, 3};
    EXPECT_THROW(Files::Replace(blocked, bytes), Quarn::IOError);
    EXPECT_FALSE(std::filesystem::exists(blocked + ".part"));

    Files::Replace(mData.PathOf("free"), bytes);
    EXPECT_EQ(Files::Read(mData.PathOf("free")), std::vector<uint8_t>(std::begin(bytes), std::end(bytes)));
}

TEST_F(SystemServicesTest, LogListenersHearEveryThreadOnTheMainOne) {
    struct Reader {
        std::string Heard;

        void OnMessage(const LogMessage& message) {
            EXPECT_TRUE(Application::IsMainThread());
            Heard += message.Text + "@" + message.Stack + " ";
            // The answer is limited to errors. Otherwise "noted" would be heard and answered with
            // another "noted" in frame after frame.
            if (message.Kind == ELogKind::Error) {
                Log::Write(ELogKind::Info, "noted");
            }
        }
    } reader;
    Log::SetConsoleEnabled(false);
    Log::AddListener({&reader, &Reader::OnMessage});
    // Joined before the frame runs, so the message is surely waiting when the main thread delivers
    // it. The listener's own message is heard by the second frame at the latest.
    std::thread([] { Log::Write(ELogKind::Error, "broken", "here"); }).join();
    FrameLoop::Step(0);
    FrameLoop::Step(0);
    Log::RemoveListener({&reader, &Reader::OnMessage});
    Log::Write(ELogKind::Info, "unheard");
    FrameLoop::Step(0);
    EXPECT_EQ(reader.Heard, "broken@here noted@ ");
}

TEST_F(SystemServicesTest, AnalyticsAppendsOneLinePerEventAndNeverTheKey) {
    Analytics::BeginPage("too early");
    Analytics::Initialize("secret", "Orvan", "");
    Analytics::ReportLogin("42", {{"name", "two\nlines"}});
    Analytics::ReportEvent("fps", 12.5);
    const std::string file = mData.Read("analytics.log");
    EXPECT_EQ(std::ranges::count(file, '\n'), 3);
    // The line break inside the name becomes a blank; left as it was, it would split the event and
    // raise the count above to 4.
    EXPECT_NE(file.find("\tlogin\tplayer=42\tname=two lines\n"), std::string::npos);
    EXPECT_TRUE(file.ends_with("\tevent\tname=fps\tvalue=12.5\n"));
    EXPECT_EQ(file.find("secret"), std::string::npos);
}

/// Takes one answer of the SDK: its code, and the id of its user if it has one.
class Answer : public OrvanInitListener, public OrvanLoginListener {
public:
    using Result = std::pair<int32_t, std::string>;

    void OnInitSuccess(const std::optional<OrvanUser>& user) override { Take(0, user); }
    void OnInitError(int32_t code, const std::string&) override { Take(code, {}); }
    void OnSwitchUser(bool, int32_t code, const std::optional<OrvanUser>& user) override { Take(code, user); }
    void OnLoginFinished(bool, int32_t code, const std::optional<OrvanUser>& user) override { Take(code, user); }

    // Blocks until the SDK has answered. A promise gives out its future once and takes one value,
    // so an Answer serves a single request.
    Result Wait() { return mResult.get_future().get(); }

private:
    void Take(int32_t code, const std::optional<OrvanUser>& user) {
        EXPECT_GT(Application::ThreadNumber(), 1);
        mResult.set_value({code, user ? user->UserId : ""});
    }

    std::promise<Result> mResult;
};

Answer::Result StartSdk(const char* platformId) {
    // Makes the call act like a new start of the program. A remembered guest survives it.
    OrvanSdk::Reset();
    const auto answer = std::make_shared<Answer>();
    OrvanSdk::Initialize(platformId, OrvanSdk::EOrientation::Landscape, answer);
    return answer->Wait();
}

Answer::Result LogIn() {
    const auto answer = std::make_shared<Answer>();
    OrvanSdk::Login(answer);
    return answer->Wait();
}

TEST_F(SystemServicesTest, TheLoginSdkAnswersOnItsOwnThreadAndRemembersItsGuest) {
    EXPECT_EQ(StartSdk("").first, OrvanSdk::CODE_BAD_PLATFORM_ID);
    EXPECT_EQ(LogIn().first, OrvanSdk::CODE_NOT_INITIALIZED);
    EXPECT_EQ(StartSdk("game"), Answer::Result(0, ""));
    // Affects one login: the next is refused with this code, and the one after it succeeds.
    OrvanSdk::RefuseNextLogin(OrvanSdk::CODE_PLAYER_QUIT);
    EXPECT_EQ(LogIn(), Answer::Result(2005, ""));

    const Answer::Result guest = LogIn();
    ASSERT_NE(guest.second, "");
    EXPECT_EQ(StartSdk("game"), guest);

    // Logging out ends the session but keeps the guest: the next start reports no user, and
    // logging in yields the same id.
    OrvanSdk::Logout();
    EXPECT_FALSE(OrvanSdk::CurrentUser());
    EXPECT_EQ(StartSdk("game"), Answer::Result(0, ""));
    EXPECT_EQ(LogIn(), guest);
}

} // namespace
} // namespace Platform
