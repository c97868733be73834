// click_to_painted X Y [timeout ms]: clicks the first mouse button at X,Y of the screen (through
// XTest, as a user's click reaches the program) and prints the milliseconds from the press to
// the first new top-level window being mapped (MapNotify) and to its first pixels drawn after
// that (X Damage on the window), and to the next drawing within 100 ms of that, with the
// window's title.
// click_to_painted --start [--picture FILE] PROGRAM [ARGS]: the same from starting PROGRAM, for
// each window it maps and paints within 1.5 s, in the order of their maps; FILE gets the first
// window's pixels as the server holds them at its first drawing (a PPM picture). The program is
// ended with SIGTERM after the report. A window with an X background
// is first filled by the server at the map, and the program's picture is the next drawing; one
// without shows the picture first ("drawn again -"). Windows without an owner process
// (_NET_WM_PID), such as the window manager's frames, are not counted. Run against a program under
// a window manager (Xvfb + openbox); the program, not this tool, is what is timed. Exit 1 when no
// window is painted in time.

#include "benchmarks/support/RootWatch.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}

std::string Title(xcb_connection_t* connection, xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, Atom(connection, "_NET_WM_NAME"),
                         XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr);
    std::string title;
    if (reply) {
        title.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     xcb_get_property_value_length(reply));
        free(reply);
    }
    return title;
}

bool HasProperty(xcb_connection_t* connection, xcb_window_t window, const char* name) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, Atom(connection, name), XCB_GET_PROPERTY_TYPE_ANY,
                         0, 1),
        nullptr);
    const bool present = reply && reply->type != XCB_ATOM_NONE;
    free(reply);
    return present;
}

struct Watched {
    xcb_window_t window;
    double mappedAfter = -1;
    double paintedAfter = -1;
    double drawnAgainAfter = -1;
};

void Report(xcb_connection_t* connection, const Watched& watched, double drawnAgainAfter,
            const char* trigger) {
    std::printf("mapped %.1f ms  painted %.1f ms  drawn again ", watched.mappedAfter,
                watched.paintedAfter);
    if (drawnAgainAfter < 0)
        std::printf("-");
    else
        std::printf("%.1f ms", drawnAgainAfter);
    std::printf("  after the %s  (\"%s\")\n", trigger, Title(connection, watched.window).c_str());
}

// How long after the first drawing a second one still belongs to the window's appearing.
constexpr double kSecondDrawingMs = 100;

// The window's pixels on the screen (24 bits deep) into a PPM picture; false when they cannot
// be read.
bool SavePicture(xcb_connection_t* connection, const xcb_screen_t& screen, xcb_window_t window,
                 const char* file) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, screen.root, 0, 0), nullptr);
    if (!geometry || !place) {
        free(geometry);
        free(place);
        return false;
    }
    // Read from the screen, as far as the window lies on it.
    const int left = std::max<int>(place->dst_x, 0), top = std::max<int>(place->dst_y, 0);
    const int width = std::min<int>(place->dst_x + geometry->width, screen.width_in_pixels) - left;
    const int height =
        std::min<int>(place->dst_y + geometry->height, screen.height_in_pixels) - top;
    free(geometry);
    free(place);
    if (width <= 0 || height <= 0) return false;
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen.root, left,
                                          top, width, height, ~0u),
                            nullptr);
    if (!image) return false;
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    std::FILE* out = std::fopen(file, "wb");
    if (out) {
        std::fprintf(out, "P6\n%d %d\n255\n", width, height);
        for (int i = 0; i < width * height; ++i) {
            const unsigned char rgb[3] = {static_cast<unsigned char>(pixels[i] >> 16),
                                          static_cast<unsigned char>(pixels[i] >> 8),
                                          static_cast<unsigned char>(pixels[i])};
            std::fwrite(rgb, 1, 3, out);
        }
        std::fclose(out);
    }
    free(image);
    return out != nullptr;
}

pid_t Start(char** argv) {
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    return child;
}

void End(pid_t child) {
    if (child <= 0) return;
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    const bool start = argc > 2 && std::strcmp(argv[1], "--start") == 0;
    const char* picture = nullptr;
    char** program = nullptr;
    int x = 0, y = 0;
    double timeout = 5000;
    if (start) {
        int first = 2;
        if (argc > 4 && std::strcmp(argv[2], "--picture") == 0) {
            picture = argv[3];
            first = 4;
        }
        program = argv + first;
        timeout = 1500;
    } else if (argc >= 3) {
        x = std::atoi(argv[1]);
        y = std::atoi(argv[2]);
        timeout = argc > 3 ? std::atof(argv[3]) : 5000;
    } else {
        std::fprintf(stderr,
                     "usage: click_to_painted X Y [timeout ms]\n"
                     "       click_to_painted --start [--picture FILE] PROGRAM [ARGS]\n");
        return 2;
    }
    RootWatch watch;
    if (!OpenRootWatch(watch)) return 2;
    xcb_connection_t* const connection = watch.connection;
    const xcb_window_t root = watch.root;
    pid_t child = 0;
    Clock::time_point pressed;
    if (start) {
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        pressed = Clock::now();
        child = Start(program);
    } else {
        xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, x, y, 0);
        // The pointer is over the button before the press, as with a hand on the mouse.
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        pressed = Clock::now();
        xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    }
    xcb_flush(connection);

    std::vector<Watched> windows;
    const uint8_t damageEvent = watch.damageEvent;
    while (MillisecondsSince(pressed) < timeout) {
        for (const Watched& watched : windows)
            if (!start && watched.paintedAfter >= 0 &&
                MillisecondsSince(pressed) > watched.paintedAfter + kSecondDrawingMs) {
                Report(connection, watched, -1, start ? "start" : "click");
                xcb_disconnect(connection);
                End(child);
                return 0;
            }
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&descriptor, 1, 10);
            continue;
        }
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
                windows.push_back({created->window});
            }
        } else if (type == XCB_MAP_NOTIFY) {
            auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            for (Watched& watched : windows)
                if (watched.window == mapped->window && watched.mappedAfter < 0) {
                    watched.mappedAfter = MillisecondsSince(pressed);
                    // The window manager's frames have no owner process; only programs' count.
                    if (!HasProperty(connection, watched.window, "_NET_WM_PID"))
                        watched.window = XCB_WINDOW_NONE;
                }
        } else if (type == damageEvent) {
            auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            for (Watched& watched : windows) {
                if (watched.window != drawn->drawable) continue;
                if (watched.mappedAfter < 0) {
                    xcb_damage_subtract(connection, drawn->damage, XCB_NONE, XCB_NONE);
                    xcb_flush(connection);
                    continue;
                }
                if (watched.paintedAfter < 0) {
                    // A window with an X background is filled by the server at the map; the
                    // program's own picture is the next drawing, looked for a while longer.
                    watched.paintedAfter = MillisecondsSince(pressed);
                    if (picture && !SavePicture(connection, *watch.screen, watched.window, picture))
                        std::fprintf(stderr, "the window's picture could not be read\n");
                    picture = nullptr;
                    xcb_damage_subtract(connection, drawn->damage, XCB_NONE, XCB_NONE);
                    xcb_flush(connection);
                    continue;
                }
                if (start) {
                    if (watched.drawnAgainAfter < 0)
                        watched.drawnAgainAfter = MillisecondsSince(pressed);
                    xcb_damage_subtract(connection, drawn->damage, XCB_NONE, XCB_NONE);
                    xcb_flush(connection);
                    continue;
                }
                Report(connection, watched, MillisecondsSince(pressed), "click");
                free(event);
                xcb_disconnect(connection);
                End(child);
                return 0;
            }
        }
        free(event);
    }
    bool painted = false;
    if (start)
        for (const Watched& watched : windows) {
            if (watched.window == XCB_WINDOW_NONE || watched.paintedAfter < 0) continue;
            Report(connection, watched, watched.drawnAgainAfter, "start");
            painted = true;
        }
    if (!painted) std::fprintf(stderr, "no new window painted within %.0f ms\n", timeout);
    xcb_disconnect(connection);
    End(child);
    return painted ? 0 : 1;
}
