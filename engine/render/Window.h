#pragma once
// The game window: SDL2, resizable, high-DPI aware, with an OpenGL 3.3 core context
// (through libepoxy) that stays current on the main thread for the window's life.

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace hw {

struct WindowOptions {
    std::string Title = "Hatchworks";
    int Width = 1280;   // in screen coordinates; Size() reports drawable pixels
    int Height = 720;
    bool VSync = true;
    bool Fullscreen = false;
    bool Hidden = false;  // for off-screen rendering (tests, screenshots)
};

struct PixelSize {
    int Width = 0;
    int Height = 0;
};

class Window {
public:
    // None when there is no display or no GL 3.3 context can be made; `error` says why.
    static std::unique_ptr<Window> Create(const WindowOptions& options = {}, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels (larger than the window size on high-DPI screens).
    PixelSize Size() const;
    void Swap();
    // Hands every pending event to `handler` (the app forwards them to input and handles quit).
    void PollEvents(const std::function<void(const SDL_Event&)>& handler);

    // Benchmarks turn vsync off; false when the driver refused the change (Xvfb has no
    // swap control at all). VSync() tells what the driver actually does.
    bool SetVSync(bool enabled);
    bool VSync() const;
    // Desktop fullscreen on and off (the app binds it to F11).
    void ToggleFullscreen();
    bool IsFullscreen() const;
    void SetTitle(const std::string& title);

    SDL_Window* Handle() const { return _window; }

private:
    Window() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace hw
