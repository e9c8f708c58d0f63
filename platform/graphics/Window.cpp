#include "platform/graphics/Window.h"

#include <algorithm>
#include <string_view>

#include <SDL.h>
#include <glm/common.hpp>

#include "base/Errors.h"

namespace Platform {
namespace {

constexpr glm::ivec2 MINIMUM_SIZE{640, 360};
constexpr int COLOR_BITS = 8;
constexpr int DEPTH_BITS = 24;
constexpr const char* OFFSCREEN_DRIVER = "offscreen";

Window* current = nullptr;
uint32_t openedCount = 0;
/// A display does not turn up later in a run, and each new look for one repeats the drivers' complaints.
bool isWithoutDisplay = false;

[[noreturn]] void Fail(const std::string& what) {
    throw Quarn::IOError(what + ": " + SDL_GetError());
}

bool IsDriver(std::string_view name) {
    return SDL_GetCurrentVideoDriver() == name;
}

bool ShowsNothing() {
    return IsDriver(OFFSCREEN_DRIVER) || IsDriver("dummy") || IsDriver("evdev");
}

void StartVideo(bool isOffscreen) {
    if (isOffscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, OFFSCREEN_DRIVER, SDL_HINT_OVERRIDE);
    }
    const bool isDriverChosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (result != 0) {
        isWithoutDisplay = true;
        Fail("cannot open the display");
    }
    // Left to itself SDL falls back on a driver that shows nothing, and the game would seem to hang.
    if (!isDriverChosen && ShowsNothing()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        isWithoutDisplay = true;
        throw Quarn::IOError("there is no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)");
    }
}

void RequestContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, COLOR_BITS);
    }
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, DEPTH_BITS);
}

/// An off-screen surface has the size that it is asked for, whatever display its driver pretends to have.
DesktopArea PlaceOnDisplay(glm::ivec2 preferred) {
    constexpr int FIRST_DISPLAY = 0;
    SDL_Rect usable{};
    if (IsDriver(OFFSCREEN_DRIVER) || SDL_GetDisplayUsableBounds(FIRST_DISPLAY, &usable) != 0) {
        return {.Position = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED}, .Size = preferred};
    }
    return PlaceWindow(preferred, {.Position = {usable.x, usable.y}, .Size = {usable.w, usable.h}});
}

bool ShowErrorBox(const std::string& title, const std::string& text) {
    try {
        StartVideo(false);
    } catch (const Quarn::IOError&) {
        return false;
    }
    SDL_Window* const parent = current != nullptr ? current->Handle() : nullptr;
    const bool isShown =
        !ShowsNothing() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), parent) == 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return isShown;
}

} // namespace

DesktopArea PlaceWindow(glm::ivec2 preferred, const DesktopArea& usable) {
    glm::ivec2 size = preferred;
    if (size.x > usable.Size.x || size.y > usable.Size.y) {
        // Crosswise, so that nothing is rounded before it is known which side limits the window.
        if (usable.Size.x * preferred.y <= usable.Size.y * preferred.x) {
            size = {usable.Size.x, usable.Size.x * preferred.y / preferred.x};
        } else {
            size = {usable.Size.y * preferred.x / preferred.y, usable.Size.y};
        }
        size = glm::max(size, glm::ivec2(1));
    }
    return {.Position = usable.Position + (usable.Size - size) / 2, .Size = size};
}

Window::Window(const WindowOptions& options) : mOptions(options) {
    if (current != nullptr) {
        throw Quarn::InvalidOperationError("a window is already open");
    }
    StartVideo(options.IsOffscreen);
    try {
        Open(PlaceOnDisplay(options.Size));
    } catch (...) {
        Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
}

Window::~Window() {
    Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Open(const DesktopArea& place) {
    RequestContextAttributes();
    const auto [position, size] = place;
    mWindow = SDL_CreateWindow(mOptions.Title.c_str(), position.x, position.y, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (mWindow == nullptr) {
        Fail("cannot open a window");
    }
    SDL_SetWindowMinimumSize(mWindow, std::min(size.x, MINIMUM_SIZE.x), std::min(size.y, MINIMUM_SIZE.y));
    mContext = SDL_GL_CreateContext(mWindow);
    if (mContext == nullptr) {
        Fail("OpenGL ES 3.0 is not available");
    }
    if (!IsDriver(OFFSCREEN_DRIVER)) {
        SDL_GL_SetSwapInterval(1);
    }
    current = this;
    ++openedCount;
}

void Window::Close() {
    current = nullptr;
    if (mContext != nullptr) {
        SDL_GL_DeleteContext(mContext);
        mContext = nullptr;
    }
    if (mWindow != nullptr) {
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
}

Window* Window::Current() {
    return current;
}

uint32_t Window::ContextId() {
    return current != nullptr ? openedCount : 0;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{};
    SDL_GL_GetDrawableSize(mWindow, &size.x, &size.y);
    return {std::max(size.x, 1), std::max(size.y, 1)};
}

float Window::PixelDensity() const {
    int width = 0;
    SDL_GetWindowSize(mWindow, &width, nullptr);
    return static_cast<float>(Size().x) / static_cast<float>(std::max(width, 1));
}

void Window::Resize(glm::ivec2 size) {
    if (!IsDriver(OFFSCREEN_DRIVER)) {
        SDL_SetWindowSize(mWindow, size.x, size.y);
    } else if (size != Size()) {
        // An off-screen surface keeps the size that it was made with.
        Close();
        Open({.Size = size});
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(mWindow);
}

bool SystemMessageBox::ShowError(const std::string& title, const std::string& text) {
    if (isWithoutDisplay) {
        return false;
    }
    // SDL would make Ctrl+C and a request to end into a quit event, which the box never reads: neither could end the
    // program while the box waits.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool isShown = ShowErrorBox(title, text);
    SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
    return isShown;
}

glm::ivec2 Screen::Size() {
    return current != nullptr ? current->Size() : WindowOptions().Size;
}

} // namespace Platform

#if __has_feature(address_sanitizer)
/// The graphics driver would be unloaded before the leak check, which then could not tell its leaks from ours.
extern "C" int dlclose(void*) {
    return 0;
}

// NOLINTBEGIN(bugprone-reserved-identifier): the leak checker looks for these names.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libEGL\nleak:libGLX\nleak:libLLVM\nleak:libdbus\nleak:libX11\n";
}

/// The sanitizer guesses where a loaded driver's thread-local blocks lie, and its leak check crashes on a wrong guess.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
// NOLINTEND(bugprone-reserved-identifier)
#endif
