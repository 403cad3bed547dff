/*
 * Opens an SDL window with an OpenGL context and wraps the SDL calls the program needs while it is
 * open. Create goes from video subsystem to attributes, window and context, and on failure undoes
 * the steps already taken; the destructor releases the same things in reverse. GlContext is told
 * once the context exists and again just before it is deleted.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"

namespace hw {

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video: ") + SDL_GetError());

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdlWindow = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             options.Width, options.Height, flags);
    if (!sdlWindow) {
        // The message is copied before the clean-up, whose own SDL calls could replace it.
        std::string why = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    // SDL makes a new context current, which epoxy needs to read the version. Version 3.3 is
    // reported as 33.
    if (!context || epoxy_gl_version() < 33) {
        std::string why = context ? "OpenGL 3.3 is not available" : std::string("no GL context: ") + SDL_GetError();
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    std::unique_ptr<Window> window(new Window());
    window->_window = sdlWindow;
    window->_context = context;
    GlContext::Began();
    // A refused vsync setting does not fail the creation.
    window->SetVSync(options.VSync);
    Log::Info(std::string("Window ready: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return window;
}

Window::~Window() {
    GlContext::Ended();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize Window::Size() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(_window, &size.Width, &size.Height);
    return size;
}

void Window::Swap() { SDL_GL_SwapWindow(_window); }

void Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
    SDL_Event event;
    // The queue is emptied even when there is no handler.
    while (SDL_PollEvent(&event))
        if (handler) handler(event);
}

bool Window::SetVSync(bool enabled) { return SDL_GL_SetSwapInterval(enabled ? 1 : 0) == 0; }

// SDL reports adaptive vsync as -1, which counts as on.
bool Window::VSync() const { return SDL_GL_GetSwapInterval() != 0; }

void Window::ToggleFullscreen() {
    SDL_SetWindowFullscreen(_window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The desktop flag includes SDL's plain fullscreen bit, so either kind of fullscreen gives true.
bool Window::IsFullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(_window, title.c_str()); }

}  // namespace hw
