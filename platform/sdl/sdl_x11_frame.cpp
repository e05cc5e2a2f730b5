// The window's frame on an X server, in memory shared with the server: the changed rectangles are
// sent as they are drawn and the program does not stop to wait for the server at every present.
// SDL's own window surface waits for a round trip after each update, which wakes the program a
// second time in every frame; here the server's note that it has read the frame comes back on
// its own and is only looked for when the next frame is about to be drawn into the same memory.
// Without an X server, or without shared memory with it (a remote one), SDL's surface serves.
#include <SDL2/SDL_syswm.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>

#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_x11_frame.h"

namespace platform {

struct X11Frame {
    Display* display = nullptr;
    Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    SDL_Surface* surface = nullptr;  // over the image's memory
    int completion_type = 0;          // the server's event saying it has read a frame
    unsigned long sent_serial = 0;    // the request that sent the last rectangles
    bool sent_read = true;            // whether the server has said it read them
    bool background_shown = true;     // the window's black background, until the first frame
};

namespace {

// The X library's and its shared-memory extension's calls, from the libraries SDL has loaded.
struct X11Calls {
    Bool (*shm_query)(Display*) = nullptr;
    XImage* (*shm_create_image)(Display*, Visual*, unsigned, int, char*, XShmSegmentInfo*, unsigned, unsigned) = nullptr;
    Bool (*shm_attach)(Display*, XShmSegmentInfo*) = nullptr;
    Bool (*shm_detach)(Display*, XShmSegmentInfo*) = nullptr;
    Bool (*shm_put)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned, Bool) = nullptr;
    GC (*create_gc)(Display*, Drawable, unsigned long, XGCValues*) = nullptr;
    int (*free_gc)(Display*, GC) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    int (*flush)(Display*) = nullptr;
    unsigned long (*next_request)(Display*) = nullptr;
    int (*shm_event_base)(Display*) = nullptr;
    Bool (*check_typed_event)(Display*, int, XEvent*) = nullptr;
    XErrorHandler (*set_error_handler)(XErrorHandler) = nullptr;
    Status (*get_attributes)(Display*, Window, XWindowAttributes*) = nullptr;
    int (*set_background)(Display*, Window, unsigned long) = nullptr;
    int (*set_background_pixmap)(Display*, Window, Pixmap) = nullptr;
    int (*clear_window)(Display*, Window) = nullptr;
};

X11Calls x;

// A call looked up past this program first (so that a library preloaded in front of the X
// libraries, as the window benchmark's probe is, still sees it), then in the library itself.
template <typename F>
bool take(void* library, const char* name, F& call) {
    void* found = dlsym(RTLD_DEFAULT, name);
    if (found == nullptr) found = dlsym(library, name);
    call = reinterpret_cast<F>(found);
    return call != nullptr;
}

bool load_calls() {
    static int loaded = 0;  // 0: not tried; 1: there; -1: missing
    if (loaded != 0) return loaded > 0;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    void* xext = dlopen("libXext.so.6", RTLD_NOW | RTLD_NOLOAD);
    const bool all = x11 != nullptr && xext != nullptr && take(xext, "XShmQueryExtension", x.shm_query) &&
                     take(xext, "XShmCreateImage", x.shm_create_image) && take(xext, "XShmAttach", x.shm_attach) &&
                     take(xext, "XShmDetach", x.shm_detach) && take(xext, "XShmPutImage", x.shm_put) &&
                     take(x11, "XCreateGC", x.create_gc) && take(x11, "XFreeGC", x.free_gc) && take(x11, "XSync", x.sync) &&
                     take(x11, "XFlush", x.flush) && take(x11, "XNextRequest", x.next_request) &&
                     take(xext, "XShmGetEventBase", x.shm_event_base) &&
                     take(x11, "XCheckTypedEvent", x.check_typed_event) && take(x11, "XSetErrorHandler", x.set_error_handler) &&
                     take(x11, "XGetWindowAttributes", x.get_attributes) &&
                     take(x11, "XSetWindowBackground", x.set_background) &&
                     take(x11, "XSetWindowBackgroundPixmap", x.set_background_pixmap) &&
                     take(x11, "XClearWindow", x.clear_window);
    loaded = all ? 1 : -1;
    return all;
}

// An image made by the library, without the memory it was given (which is ours to let go).
void free_image(XImage* image) {
    image->data = nullptr;
    image->f.destroy_image(image);
}

bool attach_failed = false;
int note_attach_failure(Display*, XErrorEvent*) {
    attach_failed = true;
    return 0;
}

// Takes the server's word that it has read a frame: the last one sent, or one before it.
void note_read(X11Frame& frame, const XEvent& event) {
    if (long(event.xany.serial - frame.sent_serial) >= 0) frame.sent_read = true;
}

// Waits, if it must, until the server has read the last rectangles from the shared memory.
void wait_for_server(X11Frame& frame) {
    if (frame.sent_read) return;
    // Its word has usually come already, and only waits to be read: that costs no wait.
    XEvent event;
    while (!frame.sent_read && x.check_typed_event(frame.display, frame.completion_type, &event)) note_read(frame, event);
    if (frame.sent_read) return;
    x.sync(frame.display, False);
    // The server has read everything now: its words on those frames are dropped unread.
    while (x.check_typed_event(frame.display, frame.completion_type, &event)) {
    }
    frame.sent_read = true;
}

void drop_image(X11Frame& frame) {
    if (frame.surface != nullptr) SDL_FreeSurface(frame.surface);
    frame.surface = nullptr;
    if (frame.image == nullptr) return;
    x.shm_detach(frame.display, &frame.segment);
    x.sync(frame.display, False);  // the server lets go of the memory before it goes
    free_image(frame.image);
    frame.image = nullptr;
    shmdt(frame.segment.shmaddr);
    frame.segment = XShmSegmentInfo{};
    frame.sent_read = true;
}

// A frame image of w x h in shared memory the server has attached; false when it cannot be had.
bool make_image(X11Frame& frame, int w, int h) {
    frame.image = x.shm_create_image(frame.display, frame.visual, unsigned(frame.depth), ZPixmap, nullptr, &frame.segment,
                                     unsigned(w), unsigned(h));
    if (frame.image == nullptr) return false;
    const size_t bytes = size_t(frame.image->bytes_per_line) * size_t(h);
    frame.segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void* memory = frame.segment.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(frame.segment.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        if (frame.segment.shmid >= 0) shmctl(frame.segment.shmid, IPC_RMID, nullptr);
        free_image(frame.image);
        frame.image = nullptr;
        return false;
    }
    frame.segment.shmaddr = static_cast<char*>(memory);
    frame.image->data = frame.segment.shmaddr;
    frame.segment.readOnly = False;
    // A server on another machine refuses the memory, and says so only in an error to come.
    attach_failed = false;
    const XErrorHandler previous = x.set_error_handler(note_attach_failure);
    x.shm_attach(frame.display, &frame.segment);
    x.sync(frame.display, False);
    x.set_error_handler(previous);
    shmctl(frame.segment.shmid, IPC_RMID, nullptr);  // gone once both sides let go
    if (attach_failed) {
        free_image(frame.image);
        frame.image = nullptr;
        shmdt(memory);
        frame.segment = XShmSegmentInfo{};
        return false;
    }
    frame.surface = SDL_CreateRGBSurfaceWithFormatFrom(frame.segment.shmaddr, w, h, 32, frame.image->bytes_per_line,
                                                       SDL_PIXELFORMAT_RGB888);
    if (frame.surface == nullptr) {
        drop_image(frame);
        return false;
    }
    return true;
}

}  // namespace

bool x11_frame_start() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdl.window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    if (!load_calls()) return false;
    Display* display = info.info.x11.display;
    if (!x.shm_query(display)) return false;
    XWindowAttributes attributes{};
    if (x.get_attributes(display, info.info.x11.window, &attributes) == 0) return false;
    // The screen's 0xRRGGBB pixels go in as they are: a 24-bit true-colour visual of that order.
    const Visual* visual = attributes.visual;
    if (attributes.depth != 24 || visual == nullptr || visual->red_mask != 0xFF0000 || visual->green_mask != 0x00FF00 ||
        visual->blue_mask != 0x0000FF) {
        return false;
    }
    auto* frame = new X11Frame;
    frame->display = display;
    frame->window = info.info.x11.window;
    frame->visual = attributes.visual;
    frame->depth = attributes.depth;
    frame->completion_type = x.shm_event_base(display) + ShmCompletion;
    XGCValues values{};
    values.graphics_exposures = False;
    frame->gc = x.create_gc(display, frame->window, GCGraphicsExposures, &values);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(sdl.window, &w, &h);
    if (frame->gc == nullptr || w <= 0 || h <= 0 || !make_image(*frame, w, h)) {
        if (frame->gc != nullptr) x.free_gc(display, frame->gc);
        delete frame;
        return false;
    }
    sdl.x11_frame = frame;
    // Until the program's first picture the server shows the window black, from its background.
    x.set_background(display, frame->window, 0);
    x.clear_window(display, frame->window);
    x.flush(display);
    // The server's word comes with SDL's own events, which would otherwise drop it.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

SDL_Surface* x11_frame_surface() {
    X11Frame& frame = *sdl.x11_frame;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(sdl.window, &w, &h);
    if (frame.surface != nullptr && frame.surface->w == w && frame.surface->h == h) {
        wait_for_server(frame);
        return frame.surface;
    }
    drop_image(frame);
    if (w <= 0 || h <= 0 || !make_image(frame, w, h)) return nullptr;
    sdl.redraw_needed = true;  // a new frame holds nothing yet
    return frame.surface;
}

void x11_frame_show(const SDL_Rect* rects, int count) {
    X11Frame& frame = *sdl.x11_frame;
    if (frame.image == nullptr) return;
    int last = count - 1;
    while (last >= 0 && (rects[last].w <= 0 || rects[last].h <= 0)) --last;
    if (last < 0) return;
    for (int i = 0; i <= last; ++i) {
        const SDL_Rect& r = rects[i];
        if (r.w <= 0 || r.h <= 0) continue;
        // The last one asks the server to say when it has read the memory.
        if (i == last) {
            frame.sent_serial = x.next_request(frame.display);
            frame.sent_read = false;
        }
        if (frame.background_shown) {
            // From the first frame on, a part of the window uncovered keeps what it showed until
            // it is drawn again, as SDL's own windows do, rather than going black meanwhile.
            x.set_background_pixmap(frame.display, frame.window, 0);
            frame.background_shown = false;
        }
        x.shm_put(frame.display, frame.window, frame.gc, frame.image, r.x, r.y, r.x, r.y, unsigned(r.w), unsigned(r.h),
                  i == last ? True : False);
    }
    x.flush(frame.display);
}

void x11_frame_take_event(const SDL_SysWMmsg& message) {
    if (sdl.x11_frame == nullptr || message.subsystem != SDL_SYSWM_X11) return;
    const XEvent& event = message.msg.x11.event;
    if (event.type == sdl.x11_frame->completion_type) note_read(*sdl.x11_frame, event);
}

void x11_frame_stop() {
    if (sdl.x11_frame == nullptr) return;
    X11Frame& frame = *sdl.x11_frame;
    drop_image(frame);
    if (frame.gc != nullptr) x.free_gc(frame.display, frame.gc);
    delete sdl.x11_frame;
    sdl.x11_frame = nullptr;
}

}  // namespace platform
