// window_events: tells measure.py when programs' windows reach the screen, and sends it input.
// On stdout, one line each, times in CLOCK_MONOTONIC nanoseconds (Python's time.monotonic_ns()):
//   ready                         watching the root window; windows created from now on count
//   map WINDOW PID T              a new top-level window of process PID (_NET_WM_PID) was mapped
//   damage WINDOW T S KIND        pixels were drawn into it (X Damage), the first three after the map;
//                                 S is the server's time of the drawing in ms (its clock is
//                                 CLOCK_MONOTONIC too, modulo 2^32), not delayed by this tool;
//                                 KIND, for the first drawing only: "plain" when three rows and a
//                                 column of the window are all one colour (a background fill),
//                                 else "picture"; "-" for the later ones
//   input T                       the last press of a "click" or "key" command was sent
// On stdin: "click X Y" (first button, through XTest, as a user's click), "key K1 K2 ..." (keysyms
// in hex: all pressed in order, then released in reverse, e.g. "key ffe1 ffe9 74" for
// Shift+Alt+T), "quit". Windows without an owner process (the window manager's frames) are not
// reported. After its third drawing a window is left alone, so the figures of long steps do not
// carry this tool's traffic with the X server.
// A window with an X background is filled by the server in the same request that maps it, so its
// first drawing can be that fill and not the program's picture; or, where the background is the
// program's first frame, the picture itself. KIND and the time since the map tell them apart.

#include "benchmarks/support/RootWatch.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

long long Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

// 0 when the window has no _NET_WM_PID.
unsigned OwnerProcess(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    unsigned pid = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        pid = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    free(reply);
    return pid;
}

class Keyboard {
public:
    explicit Keyboard(xcb_connection_t* connection) {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        first_ = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, first_, count), nullptr);
        if (!reply) return;
        perCode_ = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        syms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
        free(reply);
    }

    // 0 when no key gives the keysym.
    xcb_keycode_t CodeOf(xcb_keysym_t keysym) const {
        for (size_t i = 0; perCode_ && i < syms_.size(); ++i)
            if (syms_[i] == keysym) return static_cast<xcb_keycode_t>(first_ + i / perCode_);
        return 0;
    }

private:
    xcb_keycode_t first_ = 0;
    int perCode_ = 0;
    std::vector<xcb_keysym_t> syms_;
};

// True when the window's pixels along three rows and one column are all one value.
bool Plain(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry) return false;
    const uint16_t width = geometry->width, height = geometry->height;
    free(geometry);
    struct Strip { int16_t x, y; uint16_t w, h; };
    const Strip strips[] = {{0, static_cast<int16_t>(height / 4), width, 1},
                            {0, static_cast<int16_t>(height / 2), width, 1},
                            {0, static_cast<int16_t>(height * 3 / 4), width, 1},
                            {static_cast<int16_t>(width / 2), 0, 1, height}};
    bool first = true;
    uint32_t colour = 0;
    for (const Strip& strip : strips) {
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, strip.x, strip.y, strip.w,
                          strip.h, ~0u),
            nullptr);
        if (!image) return false;
        const int length = xcb_get_image_data_length(image);
        const uint8_t* data = xcb_get_image_data(image);
        // 24-bit depth comes as 32 bits a pixel; the padding byte is left out.
        for (int i = 0; i + 3 < length; i += 4) {
            const uint32_t pixel = (data[i] | data[i + 1] << 8 | data[i + 2] << 16);
            if (first) {
                colour = pixel;
                first = false;
            } else if (pixel != colour) {
                free(image);
                return false;
            }
        }
        free(image);
    }
    return true;
}

struct Watched {
    bool mapped = false;
    int drawings = 0;
};

constexpr int kReportedDrawings = 3;

}  // namespace

int main() {
    RootWatch watch;
    if (!OpenRootWatch(watch)) return 2;
    xcb_connection_t* const connection = watch.connection;
    const xcb_window_t root = watch.root;
    const uint8_t damageEvent = watch.damageEvent;
    const xcb_atom_t pidAtom = Atom(connection, "_NET_WM_PID");
    const Keyboard keyboard(connection);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("ready\n");

    std::map<xcb_window_t, Watched> windows;
    std::string pending;
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const long long at = Now();
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (created->parent == root && !created->override_redirect) {
                    // Mapping waits for the window manager, so this is in time for its MapNotify.
                    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                    xcb_change_window_attributes(connection, created->window, XCB_CW_EVENT_MASK,
                                                 &events);
                    xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(connection);
                    windows[created->window] = Watched{};
                }
            } else if (type == XCB_MAP_NOTIFY) {
                auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
                auto found = windows.find(mapped->window);
                if (found != windows.end() && !found->second.mapped) {
                    const unsigned pid = OwnerProcess(connection, mapped->window, pidAtom);
                    if (pid == 0) {
                        windows.erase(found);
                    } else {
                        found->second.mapped = true;
                        std::printf("map %u %u %lld\n", mapped->window, pid, at);
                    }
                }
            } else if (type == XCB_DESTROY_NOTIFY) {
                windows.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            } else if (type == damageEvent) {
                auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                auto found = windows.find(drawn->drawable);
                if (found != windows.end() && found->second.drawings < kReportedDrawings) {
                    if (found->second.mapped) {
                        const char* kind = "-";
                        if (found->second.drawings == 0)
                            kind = Plain(connection, drawn->drawable) ? "plain" : "picture";
                        std::printf("damage %u %lld %u %s\n", drawn->drawable, at,
                                    drawn->timestamp, kind);
                        ++found->second.drawings;
                    }
                    // Drawings before the map are not seen by anyone; wait for the next one.
                    if (found->second.drawings < kReportedDrawings) {
                        xcb_damage_subtract(connection, drawn->damage, XCB_NONE, XCB_NONE);
                        xcb_flush(connection);
                    }
                }
            }
            free(event);
        }
        if (xcb_connection_has_error(connection)) return 1;

        pollfd descriptors[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0},
                                 {STDIN_FILENO, POLLIN, 0}};
        poll(descriptors, 2, 100);
        if (!(descriptors[1].revents & (POLLIN | POLLHUP))) continue;
        char buffer[512];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) return 0;
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::istringstream line(pending.substr(0, end));
            pending.erase(0, end + 1);
            std::string command;
            line >> command;
            if (command == "quit") return 0;
            if (command == "click") {
                int x = 0, y = 0;
                line >> x >> y;
                xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, x,
                                    y, 0);
                // The pointer is over the target before the press, as with a hand on the mouse.
                free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection),
                                               nullptr));
                const long long at = Now();
                xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0,
                                    0);
                xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0,
                                    0, 0);
                xcb_flush(connection);
                std::printf("input %lld\n", at);
            } else if (command == "key") {
                std::vector<xcb_keycode_t> codes;
                std::string keysym;
                while (line >> keysym) {
                    const xcb_keycode_t code =
                        keyboard.CodeOf(static_cast<xcb_keysym_t>(std::strtoul(keysym.c_str(), nullptr, 16)));
                    if (code == 0) {
                        std::fprintf(stderr, "no key gives keysym %s\n", keysym.c_str());
                        return 1;
                    }
                    codes.push_back(code);
                }
                for (size_t i = 0; i + 1 < codes.size(); ++i)
                    xcb_test_fake_input(connection, XCB_KEY_PRESS, codes[i], XCB_CURRENT_TIME,
                                        root, 0, 0, 0);
                free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection),
                                               nullptr));
                const long long at = Now();
                if (!codes.empty())
                    xcb_test_fake_input(connection, XCB_KEY_PRESS, codes.back(), XCB_CURRENT_TIME,
                                        root, 0, 0, 0);
                for (size_t i = codes.size(); i-- > 0;)
                    xcb_test_fake_input(connection, XCB_KEY_RELEASE, codes[i], XCB_CURRENT_TIME,
                                        root, 0, 0, 0);
                xcb_flush(connection);
                std::printf("input %lld\n", at);
            }
        }
    }
}
