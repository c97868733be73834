#pragma once
// A connection to the X server that watches the root window's children being made and mapped,
// with X Damage ready to tell when a window's pixels are drawn: what the benchmarks that time a
// window to its first picture share. Plain xcb, no Qt.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

struct RootWatch {
    xcb_connection_t* connection = nullptr;
    const xcb_screen_t* screen = nullptr;
    xcb_window_t root = 0;
    uint8_t damageEvent = 0;  // the response type of a Damage notify
};

// Connects to $DISPLAY and starts watching; on failure says why on stderr and returns false.
inline bool OpenRootWatch(RootWatch& watch) {
    int screenNumber = 0;
    watch.connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(watch.connection)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(watch.connection));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    watch.screen = screens.data;
    watch.root = screens.data->root;
    const xcb_query_extension_reply_t* damage =
        xcb_get_extension_data(watch.connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no Damage extension\n");
        return false;
    }
    free(xcb_damage_query_version_reply(
        watch.connection, xcb_damage_query_version(watch.connection, 1, 1), nullptr));
    watch.damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(watch.connection, watch.root, XCB_CW_EVENT_MASK, &rootEvents);
    return true;
}
