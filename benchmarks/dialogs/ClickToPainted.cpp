// click_to_painted X Y [timeout ms]: clicks the first mouse button at X,Y of the screen (through
// XTest, as a user's click reaches the program) and prints the milliseconds from the press to
// the first new top-level window being mapped (MapNotify) and to its first pixels drawn after
// that (X Damage on the window), and to the next drawing within 100 ms of that, with the
// window's title. A window with an X background is first filled by the server at the map, and
// the program's picture is the next drawing; one without shows the picture first ("drawn
// again -"). Windows without an owner process (_NET_WM_PID), such as the window
// manager's frames, are not counted. Run against a program under a window manager (Xvfb + openbox); the
// program, not this tool, is what is timed. Exit 1 when no window is painted in time.

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>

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
};

void Report(xcb_connection_t* connection, const Watched& watched, double drawnAgainAfter) {
    std::printf("mapped %.1f ms  painted %.1f ms  drawn again ", watched.mappedAfter,
                watched.paintedAfter);
    if (drawnAgainAfter < 0)
        std::printf("-");
    else
        std::printf("%.1f ms", drawnAgainAfter);
    std::printf("  after the click  (\"%s\")\n", Title(connection, watched.window).c_str());
}

// How long after the first drawing a second one still belongs to the window's appearing.
constexpr double kSecondDrawingMs = 100;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: click_to_painted X Y [timeout ms]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const double timeout = argc > 3 ? std::atof(argv[3]) : 5000;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no Damage extension\n");
        return 2;
    }
    free(xcb_damage_query_version_reply(connection,
                                        xcb_damage_query_version(connection, 1, 1), nullptr));
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, x, y, 0);
    // The pointer is over the button before the press, as with a hand on the mouse.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const Clock::time_point pressed = Clock::now();
    xcb_test_fake_input(connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
    xcb_flush(connection);

    std::vector<Watched> windows;
    const uint8_t damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    while (MillisecondsSince(pressed) < timeout) {
        for (const Watched& watched : windows)
            if (watched.paintedAfter >= 0 &&
                MillisecondsSince(pressed) > watched.paintedAfter + kSecondDrawingMs) {
                Report(connection, watched, -1);
                xcb_disconnect(connection);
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
                    xcb_damage_subtract(connection, drawn->damage, XCB_NONE, XCB_NONE);
                    xcb_flush(connection);
                    continue;
                }
                Report(connection, watched, MillisecondsSince(pressed));
                free(event);
                xcb_disconnect(connection);
                return 0;
            }
        }
        free(event);
    }
    std::fprintf(stderr, "no new window painted within %.0f ms\n", timeout);
    xcb_disconnect(connection);
    return 1;
}
