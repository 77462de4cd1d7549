// A window manager that maps each window a while after it is asked to, as a busy desktop does:
// a program that paints a window only once the window system has exposed it shows nothing in
// the meantime. It takes the display it is started on and says "ready" once it has.
//
//     app_test_slow_wm [delay in milliseconds]

#include <xcb/xcb.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Ends with the test that started it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const long delayMs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 500;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("no display\n", stderr);
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, screen->root, XCB_CW_EVENT_MASK, &mask));
    if (error != nullptr) {
        std::free(error);
        std::fputs("another window manager runs\n", stderr);
        return 2;
    }
    std::puts("ready");
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST: {
            const auto* request = reinterpret_cast<xcb_map_request_event_t*>(event);
            usleep(static_cast<useconds_t>(delayMs) * 1000);
            xcb_map_window(connection, request->window);
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            // Granted as asked, in the order the protocol lists the values.
            const auto* request = reinterpret_cast<xcb_configure_request_event_t*>(event);
            uint32_t values[7];
            int n = 0;
            const uint16_t asked = request->value_mask;
            if (asked & XCB_CONFIG_WINDOW_X)
                values[n++] = static_cast<uint32_t>(request->x);
            if (asked & XCB_CONFIG_WINDOW_Y)
                values[n++] = static_cast<uint32_t>(request->y);
            if (asked & XCB_CONFIG_WINDOW_WIDTH)
                values[n++] = request->width;
            if (asked & XCB_CONFIG_WINDOW_HEIGHT)
                values[n++] = request->height;
            if (asked & XCB_CONFIG_WINDOW_BORDER_WIDTH)
                values[n++] = request->border_width;
            if (asked & XCB_CONFIG_WINDOW_SIBLING)
                values[n++] = request->sibling;
            if (asked & XCB_CONFIG_WINDOW_STACK_MODE)
                values[n++] = request->stack_mode;
            xcb_configure_window(connection, request->window, asked, values);
            break;
        }
        default:
            break;
        }
        std::free(event);
        xcb_flush(connection);
    }
    xcb_disconnect(connection);
    return 0;
}
