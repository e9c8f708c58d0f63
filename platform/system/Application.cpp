#include "platform/system/Application.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <SDL_platform.h>
#include <SDL_video.h>

#include "serialization/FIO.h"

namespace Platform {

namespace {

constexpr int MAIN_THREAD_NUMBER = 1;

struct ApplicationState {
    std::string DataDirectory;
    int TargetFrameRate = 0;
    bool IsQuitRequested = false;
};

std::mutex stateLock;
ApplicationState state;

// Statics are initialised on the thread that goes on to run `main`.
const std::thread::id MAIN_THREAD = std::this_thread::get_id();

std::string ReadEnvironment(const char* name) {
    const char* const value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string UserDataDirectory() {
    if (std::string chosen = ReadEnvironment("XDG_DATA_HOME"); !chosen.empty()) {
        return chosen;
    }
    const std::string home = ReadEnvironment("HOME");
    return (home.empty() ? "." : home) + "/.local/share";
}

} // namespace

std::string_view Application::Version() {
    return HEXFRONT_VERSION;
}

std::string_view Application::PlatformName() {
    return SDL_GetPlatform();
}

std::string Application::DataDirectory() {
    const std::scoped_lock lock(stateLock);
    std::string path = state.DataDirectory.empty() ? UserDataDirectory() + "/hexfront" : state.DataDirectory;
    Quarn::FIO::CreateDirectory(path);
    return path;
}

void Application::SetDataDirectory(std::string path) {
    const std::scoped_lock lock(stateLock);
    state.DataDirectory = std::move(path);
}

void Application::Quit() {
    const std::scoped_lock lock(stateLock);
    state.IsQuitRequested = true;
}

bool Application::IsQuitRequested() {
    const std::scoped_lock lock(stateLock);
    return state.IsQuitRequested;
}

int Application::TargetFrameRate() {
    const std::scoped_lock lock(stateLock);
    return state.TargetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    const std::scoped_lock lock(stateLock);
    state.TargetFrameRate = framesPerSecond;
}

void Application::SetKeepScreenAwake(bool isKeptAwake) {
    if (isKeptAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

int Application::ThreadNumber() {
    static std::atomic<int> lastNumber = MAIN_THREAD_NUMBER;
    thread_local const int number = IsMainThread() ? MAIN_THREAD_NUMBER : ++lastNumber;
    return number;
}

bool Application::IsMainThread() {
    return std::this_thread::get_id() == MAIN_THREAD;
}

void Application::Reset() {
    const std::scoped_lock lock(stateLock);
    state = {};
}

} // namespace Platform
