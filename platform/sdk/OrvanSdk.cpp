#include "platform/sdk/OrvanSdk.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

#include <fmt/core.h>

#include "platform/Files.h"
#include "platform/scene/Guarded.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"

namespace Platform {

namespace {

constexpr size_t USER_ID_LENGTH = 32;
constexpr size_t NICKNAME_DIGITS = 4;
constexpr std::string_view LOGGED_IN_MARK = " logged in";

/// Runs jobs in order on one thread, and those that are left before it ends.
class Worker {
public:
    using Job = std::function<void()>;

    void Add(Job job) {
        const std::scoped_lock lock(mLock);
        mJobs.push_back(std::move(job));
        if (!mThread.joinable() && !mIsFinishing) {
            mThread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
        }
        mWake.notify_one();
    }

    void Finish() {
        std::unique_lock lock(mLock);
        std::jthread ending = std::move(mThread);
        mIsFinishing = true;
        lock.unlock();
        ending = {};
        lock.lock();
        mIsFinishing = false;
    }

    ~Worker() { Finish(); }

private:
    void Run(const std::stop_token& stop) {
        std::unique_lock lock(mLock);
        while (mWake.wait(lock, stop, [this] { return !mJobs.empty(); })) {
            const Job job = std::move(mJobs.front());
            mJobs.pop_front();
            lock.unlock();
            RunGuarded("a listener of the login SDK", job);
            lock.lock();
        }
    }

    std::mutex mLock;
    std::condition_variable_any mWake;
    std::deque<Job> mJobs;
    std::jthread mThread;
    bool mIsFinishing = false;
};

/// The guest account. Its file holds the id, followed by the mark while it is logged in.
struct Account {
    std::string UserId;
    bool IsLoggedIn = false;

    static std::string Path() { return Application::DataDirectory() + "/orvan-account"; }

    static Account CreateNew() {
        std::random_device random;
        return {fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random())};
    }

    static Account Load() {
        const std::vector<uint8_t> bytes = Files::SizeOf(Path()) ? Files::Read(Path()) : std::vector<uint8_t>();
        const std::string text(bytes.begin(), bytes.end());
        if (text.size() < USER_ID_LENGTH) {
            return CreateNew();
        }
        return {text.substr(0, USER_ID_LENGTH), text.ends_with(LOGGED_IN_MARK)};
    }

    void Save() const {
        const std::string text = UserId + std::string(IsLoggedIn ? LOGGED_IN_MARK : "");
        Files::Replace(Path(), std::vector<uint8_t>(text.begin(), text.end()), Files::EReaders::Owner);
    }

    std::optional<OrvanUser> User() const {
        if (!IsLoggedIn) {
            return std::nullopt;
        }
        return OrvanUser{UserId, "Guest " + UserId.substr(0, NICKNAME_DIGITS)};
    }
};

struct SdkState {
    Account Guest;
    std::shared_ptr<OrvanInitListener> InitListener;
    std::optional<int32_t> NextRefusal;
    bool IsInitialized = false;
    bool IsDebugMode = false;
};

struct Outcome {
    int32_t Code = OrvanSdk::CODE_SUCCESS;
    std::optional<OrvanUser> User = {};

    bool IsSuccess() const { return Code == OrvanSdk::CODE_SUCCESS; }
};

std::mutex stateLock;
SdkState state;
// Last, so that it ends first: its jobs use the state.
Worker worker;

void Trace(std::string_view call) {
    const std::scoped_lock lock(stateLock);
    if (state.IsDebugMode) {
        Log::Write(ELogKind::Info, fmt::format("orvan: {}", call));
    }
}

Outcome Start(std::shared_ptr<OrvanInitListener> listener) {
    const std::scoped_lock lock(stateLock);
    try {
        state.Guest = Account::Load();
    } catch (const Quarn::IOError&) {
        return {OrvanSdk::CODE_STORAGE_FAILED};
    }
    state.InitListener = std::move(listener);
    state.IsInitialized = true;
    return {OrvanSdk::CODE_SUCCESS, state.Guest.User()};
}

Outcome LogIn(bool isAsNewGuest) {
    const std::scoped_lock lock(stateLock);
    if (!state.IsInitialized) {
        return {OrvanSdk::CODE_NOT_INITIALIZED};
    }
    if (const std::optional<int32_t> refusal = std::exchange(state.NextRefusal, std::nullopt)) {
        return {*refusal};
    }
    Account account = isAsNewGuest ? Account::CreateNew() : state.Guest;
    account.IsLoggedIn = true;
    try {
        account.Save();
    } catch (const Quarn::IOError&) {
        return {OrvanSdk::CODE_STORAGE_FAILED};
    }
    state.Guest = account;
    return {OrvanSdk::CODE_SUCCESS, account.User()};
}

} // namespace

void OrvanSdk::SetDebugMode(bool isDebugMode) {
    const std::scoped_lock lock(stateLock);
    state.IsDebugMode = isDebugMode;
}

void OrvanSdk::Initialize(std::string platformId, EOrientation orientation,
                          std::shared_ptr<OrvanInitListener> listener) {
    Trace(orientation == EOrientation::Landscape ? "initialize, landscape" : "initialize, portrait");
    worker.Add([platformId = std::move(platformId), listener = std::move(listener)] {
        if (platformId.empty()) {
            listener->OnInitError(CODE_BAD_PLATFORM_ID, "there is no platform id");
        } else if (const Outcome outcome = Start(listener); outcome.IsSuccess()) {
            listener->OnInitSuccess(outcome.User);
        } else {
            listener->OnInitError(outcome.Code, "cannot read the account");
        }
    });
}

bool OrvanSdk::IsInitialized() {
    const std::scoped_lock lock(stateLock);
    return state.IsInitialized;
}

std::optional<OrvanUser> OrvanSdk::CurrentUser() {
    const std::scoped_lock lock(stateLock);
    return state.Guest.User();
}

void OrvanSdk::Login(std::shared_ptr<OrvanLoginListener> listener) {
    Trace("login");
    worker.Add([listener = std::move(listener)] {
        const Outcome outcome = LogIn(false);
        listener->OnLoginFinished(outcome.IsSuccess(), outcome.Code, outcome.User);
    });
}

void OrvanSdk::Logout() {
    Trace("logout");
    const std::scoped_lock lock(stateLock);
    if (std::exchange(state.Guest.IsLoggedIn, false)) {
        RunGuarded("the logout from Orvan", [] { state.Guest.Save(); });
    }
}

void OrvanSdk::RefuseNextLogin(int32_t code) {
    const std::scoped_lock lock(stateLock);
    state.NextRefusal = code;
}

void OrvanSdk::SwitchUser() {
    Trace("switch user");
    worker.Add([] {
        const Outcome outcome = LogIn(true);
        std::unique_lock lock(stateLock);
        const std::shared_ptr<OrvanInitListener> listener = state.InitListener;
        lock.unlock();
        if (listener) {
            listener->OnSwitchUser(outcome.IsSuccess(), outcome.Code, outcome.User);
        }
    });
}

void OrvanSdk::Reset() {
    worker.Finish();
    const std::scoped_lock lock(stateLock);
    state = {};
}

} // namespace Platform
