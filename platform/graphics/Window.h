#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace Platform {

struct WindowOptions {
    std::string Title;
    /// On a display that is too small for it, the window opens at the largest size of the same shape that fits.
    glm::ivec2 Size{1280, 720};
    /// Draws real frames without showing them, so it needs no display.
    bool IsOffscreen = false;
};

/// A rectangle of the desktop, in the units that the display's bounds are given in.
struct DesktopArea {
    glm::ivec2 Position{};
    glm::ivec2 Size{};

    bool operator==(const DesktopArea&) const = default;
};

/// Where a window of the `preferred` size opens in the `usable` part of a display: in its middle, and scaled down to
/// the largest size of its shape that fits there. Beyond the edges of the display, its controls could not be reached.
DesktopArea PlaceWindow(glm::ivec2 preferred, const DesktopArea& usable);

/// The one resizable window, with its OpenGL ES 3.0 context. Everything that draws needs it; textures, meshes and
/// shaders do not, as they reach the device when they are first drawn, and again if the window is replaced.
class Window {
public:
    /// An `IOError`, fit to show to the player, when there is no display or no OpenGL ES 3.0.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The open window, or null.
    static Window* Current();
    /// Tells apart the windows of one process: never the same twice, and 0 while none is open.
    static uint32_t ContextId();

    /// In pixels, which on a dense display are more than the units that pointer events count in.
    glm::ivec2 Size() const;
    /// Pixels per unit of a pointer event.
    float PixelDensity() const;
    void Resize(glm::ivec2 size);

    /// Shows the finished frame, in step with the display where the driver can do that.
    void Present();

    SDL_Window* Handle() const { return mWindow; }

private:
    void Open(const DesktopArea& place);
    void Close();

    WindowOptions mOptions;
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
};

/// The system's own plain message box, which needs neither the game's fonts nor its window.
class SystemMessageBox {
public:
    /// Waits until the player has closed it. Answers false at once, showing nothing, where there is no display to show
    /// it on, or only an off-screen one that nobody could close it on.
    static bool ShowError(const std::string& title, const std::string& text);
};

/// The surface that the game is laid out on. Its points are pixels from the bottom left corner.
class Screen {
public:
    /// The window's size, or the default one while there is no window, so that layout and picking work without one.
    static glm::ivec2 Size();
};

} // namespace Platform
