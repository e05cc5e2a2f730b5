// Loaded into a program with LD_PRELOAD by bench/sdl_window.sh: notes when the first title frame
// reaches the screen, with the program's thread count at that moment. In the window that is the
// first present (of a renderer, or of the window surface) after pixels holding a colour were
// uploaded or sent (the LOADING screen is white on black only, the text cursor grey);
// headless, where nothing is presented, it is the first frame pacing wait (a sleep of 30 ms or
// more), which comes right after the title's first frame was shown. The times are counted from
// the exec that the launcher stamped in ZEB_BENCH_EXEC_NS; the line goes to ZEB_BENCH_LOG.
// With ZEB_BENCH_PRESENTS naming a file, every present is appended to it as milliseconds of the
// wall clock (bench/web_page.sh sets the window's frames and key reactions beside the page's).
#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<bool> colour_uploaded{false};
std::atomic<bool> noted{false};

int thread_count() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    int threads = -1;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "Threads:", 8) == 0) threads = std::atoi(line + 8);
    }
    std::fclose(status);
    return threads;
}

void note_title(const char* how) {
    if (noted.exchange(true)) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* exec_ns = std::getenv("ZEB_BENCH_EXEC_NS");
    const char* log = std::getenv("ZEB_BENCH_LOG");
    if (exec_ns == nullptr || log == nullptr) return;
    const double ms = (double(now.tv_sec) * 1e9 + double(now.tv_nsec) - std::atof(exec_ns)) / 1e6;
    if (FILE* out = std::fopen(log, "a")) {
        std::fprintf(out, "title_ms %.2f threads %d via %s\n", ms, thread_count(), how);
        std::fclose(out);
    }
}

void note_present() {
    static const char* log = std::getenv("ZEB_BENCH_PRESENTS");
    if (log == nullptr) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (FILE* out = std::fopen(log, "a")) {
        std::fprintf(out, "%.3f\n", double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6);
        std::fclose(out);
    }
}

bool holds_colour(const SDL_Rect* rect, const void* pixels, int pitch) {
    if (rect == nullptr || pixels == nullptr) return false;
    for (int y = 0; y < rect->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch));
        for (int x = 0; x < rect->w; ++x) {
            // A grey (the LOADING screen's white, the text cursor) is not yet the title.
            const uint32_t r = (row[x] >> 16) & 0xFF, g = (row[x] >> 8) & 0xFF, b = row[x] & 0xFF;
            if (r != g || g != b) return true;
        }
    }
    return false;
}

// Whether the w x h rectangle at (x, y) of 32-bit pixels rows pitch bytes apart holds a colour.
bool rect_holds_colour(const void* pixels, int pitch, int x, int y, int w, int h) {
    const auto* start = static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch) + size_t(x) * 4;
    const SDL_Rect size{0, 0, w, h};
    return holds_colour(&size, start, pitch);
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    static auto real = next<int (*)(SDL_Texture*, const SDL_Rect*, const void*, int)>("SDL_UpdateTexture");
    if (!colour_uploaded && holds_colour(rect, pixels, pitch)) colour_uploaded = true;
    return real(texture, rect, pixels, pitch);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    real(renderer);
    note_present();
    if (colour_uploaded) note_title("present");
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto real = next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int result = real(window);
    note_present();
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    const SDL_Rect whole{0, 0, surface != nullptr ? surface->w : 0, surface != nullptr ? surface->h : 0};
    if (surface != nullptr && !noted && holds_colour(&whole, surface->pixels, surface->pitch)) note_title("present");
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static auto real = next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = real(window, rects, count);
    note_present();
    const SDL_Surface* surface = SDL_GetWindowSurface(window);
    for (int i = 0; surface != nullptr && !noted && i < count; ++i) {
        if (rect_holds_colour(surface->pixels, surface->pitch, rects[i].x, rects[i].y, rects[i].w, rects[i].h))
            note_title("present");
    }
    return result;
}

// The window's own frame on an X server sends its rectangles with XShmPutImage; the last one of a
// present asks for the server's word (send_event), and counts as the present.
Bool XShmPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int src_x, int src_y, int dst_x, int dst_y,
                  unsigned int width, unsigned int height, Bool send_event) {
    using Put = Bool (*)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int, Bool);
    static Put real = [] {
        auto found = next<Put>("XShmPutImage");
        if (found == nullptr) {
            if (void* xext = dlopen("libXext.so.6", RTLD_NOW | RTLD_NOLOAD)) found = reinterpret_cast<Put>(dlsym(xext, "XShmPutImage"));
        }
        return found;
    }();
    if (!colour_uploaded && image != nullptr && image->data != nullptr &&
        rect_holds_colour(image->data, image->bytes_per_line, src_x, src_y, int(width), int(height))) {
        colour_uploaded = true;
    }
    const Bool result = real(display, drawable, gc, image, src_x, src_y, dst_x, dst_y, width, height, send_event);
    if (send_event) {
        note_present();
        if (colour_uploaded) note_title("present");
    }
    return result;
}

int nanosleep(const timespec* request, timespec* remaining) {
    static auto real = next<int (*)(const timespec*, timespec*)>("nanosleep");
    if (request != nullptr && (request->tv_sec > 0 || request->tv_nsec >= 30000000) && std::getenv("ZEB_BENCH_HEADLESS"))
        note_title("first frame wait");
    return real(request, remaining);
}

}  // extern "C"
