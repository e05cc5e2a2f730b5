// SDL taken from its shared library when a window or a sound device first needs it, not at every
// start: SDL and the forty-odd libraries it brings cost some 12 ms to load, which a headless run,
// showing nothing and playing nothing, never pays. Each SDL function the platform calls is defined
// here and passes its call on to the library's own; the functions are looked up past this program
// (so that a library preloaded in front of SDL, as the window benchmark's probe is, still sees them).
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_library.h"

namespace platform {

namespace {

// Stands between the platform's SDL calls and the real library. A call enters a same-named
// forwarding function, whose first run asks symbol_of_sdl for the address; that lookup loads the
// library if need be, and the address stays in a function-local static for later calls. Two
// variables hold the load state: this handle, null until a load succeeds, and the loader's
// message, empty until one fails. At most one of them is ever set, and neither is reset. Code that
// can do without SDL calls sdl_library_load first and goes on to SDL functions only when it
// returns true.
void* library = nullptr;
std::string load_failure;

// Null comes back only when the library itself could not be loaded; a name missing from a loaded
// library ends the process here instead, so no caller has to handle that case.
void* symbol(const char* name) {
    if (!sdl_library_load()) return nullptr;
    // RTLD_NEXT starts the search after the object holding this code. A search from the front
    // could find this program's own function of the same name, which would then call itself
    // without end.
    void* found = dlsym(RTLD_NEXT, name);
    // The handle searches only the library and what it depends on, so it comes second: asked
    // first, it would pass by a preloaded function of the same name.
    if (found == nullptr) found = dlsym(library, name);
    if (found == nullptr) {
        // A library without a function this program was built against: nothing can go on.
        std::fprintf(stderr, "%s: %s\n", sdl_library_name, dlerror());
        // _Exit runs no exit handlers or static destructors and need not flush open streams, so
        // the message is pushed out first.
        std::fflush(stderr);
        std::_Exit(1);
    }
    return found;
}

}  // namespace

// Has three states: loaded (true at once), failed (false at once), and not yet tried, the only one
// that reaches dlopen. It can therefore be called before every use at almost no cost.
bool sdl_library_load() {
    if (library != nullptr) return true;
    // A failed load is final for the run: later calls give the same answer without searching the
    // disk again, and the first reason is kept.
    if (!load_failure.empty()) return false;
    // RTLD_NOW resolves the library's undefined functions here, so an incomplete installation
    // shows as a failed load, which can be reported, and not as a crash at some later call. The
    // handle is kept open, as the forwarding functions hold addresses inside the library.
    library = dlopen(sdl_library_name, RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) {
        // Read once into a variable, because dlerror clears its message when read: a second call
        // would return null.
        const char* reason = dlerror();
        // The text must not stay empty, since emptiness means "not tried yet" above; the library's
        // name stands in when the loader gives no reason.
        load_failure = reason != nullptr ? reason : sdl_library_name;
    }
    return library != nullptr;
}

// Empty before the first attempt and after a successful one, so it has meaning only once
// sdl_library_load has returned false.
const std::string& sdl_library_failure() { return load_failure; }

}  // namespace platform

// Each: the library's function, looked up at its first call.
#define ZEB_SDL_PASS(result, name, parameters, arguments)                                               \
    extern "C" result name parameters {                                                                 \
        static const auto real = reinterpret_cast<result(*) parameters>(platform::symbol_of_sdl(#name)); \
        return real arguments;                                                                          \
    }

namespace platform {
// Does a full lookup at each call; the caching is in the static of each forwarding function.
void* symbol_of_sdl(const char* name) { return symbol(name); }
}  // namespace platform

// Here the macro defines an extern "C" SDL_CloseAudioDevice that looks up the string
// "SDL_CloseAudioDevice" once and then runs real(device). The language makes a static's
// initialisation safe when two threads make the first call together. The last macro argument is
// pasted as the call's argument list, so it must name the parameters in their declared order. A
// signature that differs from SDL's header does not compile, as both declare the same C function.
ZEB_SDL_PASS(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID device), (device))
ZEB_SDL_PASS(int, SDL_ConvertPixels,
             (int width, int height, Uint32 src_format, const void* src, int src_pitch, Uint32 dst_format,
              void* dst, int dst_pitch),
             (width, height, src_format, src, src_pitch, dst_format, dst, dst_pitch))
ZEB_SDL_PASS(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
             (void* pixels, int width, int height, int depth, int pitch, Uint32 format),
             (pixels, width, height, depth, pitch, format))
ZEB_SDL_PASS(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))
ZEB_SDL_PASS(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
             (renderer, format, access, w, h))
ZEB_SDL_PASS(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
             (title, x, y, w, h, flags))
ZEB_SDL_PASS(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
ZEB_SDL_PASS(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
ZEB_SDL_PASS(void, SDL_DestroyWindow, (SDL_Window * window), (window))
ZEB_SDL_PASS(Uint8, SDL_EventState, (Uint32 type, int state), (type, state))
ZEB_SDL_PASS(int, SDL_FillRect, (SDL_Surface * surface, const SDL_Rect* rect, Uint32 colour), (surface, rect, colour))
ZEB_SDL_PASS(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
ZEB_SDL_PASS(void*, SDL_GL_GetProcAddress, (const char* proc), (proc))
ZEB_SDL_PASS(void, SDL_GameControllerClose, (SDL_GameController * controller), (controller))
ZEB_SDL_PASS(Sint16, SDL_GameControllerGetAxis, (SDL_GameController * controller, SDL_GameControllerAxis axis),
             (controller, axis))
ZEB_SDL_PASS(Uint8, SDL_GameControllerGetButton, (SDL_GameController * controller, SDL_GameControllerButton button),
             (controller, button))
ZEB_SDL_PASS(SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * controller), (controller))
ZEB_SDL_PASS(SDL_GameController*, SDL_GameControllerOpen, (int index), (index))
ZEB_SDL_PASS(const char*, SDL_GetCurrentAudioDriver, (void), ())
ZEB_SDL_PASS(const char*, SDL_GetCurrentVideoDriver, (void), ())
ZEB_SDL_PASS(int, SDL_GetDesktopDisplayMode, (int display, SDL_DisplayMode* mode), (display, mode))
ZEB_SDL_PASS(int, SDL_GetDisplayUsableBounds, (int display, SDL_Rect* rect), (display, rect))
ZEB_SDL_PASS(const char*, SDL_GetError, (void), ())
ZEB_SDL_PASS(const char*, SDL_GetHint, (const char* name), (name))
ZEB_SDL_PASS(int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo* info), (renderer, info))
ZEB_SDL_PASS(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h))
ZEB_SDL_PASS(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
ZEB_SDL_PASS(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window))
ZEB_SDL_PASS(SDL_bool, SDL_GetWindowWMInfo, (SDL_Window * window, SDL_SysWMinfo* info), (window, info))
ZEB_SDL_PASS(int, SDL_InitSubSystem, (Uint32 flags), (flags))
ZEB_SDL_PASS(SDL_bool, SDL_IsGameController, (int index), (index))
ZEB_SDL_PASS(void, SDL_JoystickClose, (SDL_Joystick * stick), (stick))
ZEB_SDL_PASS(Sint16, SDL_JoystickGetAxis, (SDL_Joystick * stick, int axis), (stick, axis))
ZEB_SDL_PASS(Uint8, SDL_JoystickGetButton, (SDL_Joystick * stick, int button), (stick, button))
ZEB_SDL_PASS(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * stick), (stick))
ZEB_SDL_PASS(int, SDL_JoystickNumAxes, (SDL_Joystick * stick), (stick))
ZEB_SDL_PASS(int, SDL_JoystickNumButtons, (SDL_Joystick * stick), (stick))
ZEB_SDL_PASS(SDL_Joystick*, SDL_JoystickOpen, (int index), (index))
ZEB_SDL_PASS(void, SDL_JoystickUpdate, (void), ())
ZEB_SDL_PASS(void, SDL_LockAudioDevice, (SDL_AudioDeviceID device), (device))
ZEB_SDL_PASS(int, SDL_LockSurface, (SDL_Surface * surface), (surface))
ZEB_SDL_PASS(int, SDL_NumJoysticks, (void), ())
ZEB_SDL_PASS(SDL_AudioDeviceID, SDL_OpenAudioDevice,
             (const char* device, int capture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int changes),
             (device, capture, desired, obtained, changes))
ZEB_SDL_PASS(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pause), (device, pause))
ZEB_SDL_PASS(int, SDL_PeepEvents, (SDL_Event * events, int count, SDL_eventaction action, Uint32 first, Uint32 last),
             (events, count, action, first, last))
ZEB_SDL_PASS(int, SDL_PollEvent, (SDL_Event * event), (event))
ZEB_SDL_PASS(void, SDL_PumpEvents, (void), ())
ZEB_SDL_PASS(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
ZEB_SDL_PASS(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
ZEB_SDL_PASS(int, SDL_RenderCopy,
             (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* target),
             (renderer, texture, source, target))
ZEB_SDL_PASS(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
ZEB_SDL_PASS(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
ZEB_SDL_PASS(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
             (renderer, r, g, b, a))
ZEB_SDL_PASS(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
ZEB_SDL_PASS(void, SDL_SetWindowMinimumSize, (SDL_Window * window, int w, int h), (window, w, h))
ZEB_SDL_PASS(void, SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title))
ZEB_SDL_PASS(int, SDL_ShowCursor, (int toggle), (toggle))
ZEB_SDL_PASS(void, SDL_StartTextInput, (void), ())
ZEB_SDL_PASS(void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID device), (device))
ZEB_SDL_PASS(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
ZEB_SDL_PASS(int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
             (texture, rect, pixels, pitch))
ZEB_SDL_PASS(int, SDL_UpdateWindowSurface, (SDL_Window * window), (window))
ZEB_SDL_PASS(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * window, const SDL_Rect* rects, int count),
             (window, rects, count))
ZEB_SDL_PASS(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout_ms), (event, timeout_ms))

// The one with a format: the text is made here and handed on whole.
extern "C" int SDL_SetError(SDL_PRINTF_FORMAT_STRING const char* format, ...) {
    // Written out because a variable argument list cannot be passed on by name as the macro does.
    // The pointer type keeps the "..." so that the call follows the variadic calling convention.
    static const auto real = reinterpret_cast<int (*)(const char*, ...)>(platform::symbol_of_sdl("SDL_SetError"));
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    // Writes at most 511 characters and the closing zero: a message of 600 characters is cut to
    // its first 511.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // The finished text goes as an argument, not as the format: "%d%%" with 50 has become "50%",
    // whose percent sign would otherwise be read as the start of another conversion.
    return real("%s", text);
}
