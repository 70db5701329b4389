// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "tests/support/x11_probe.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Reads windows from the X server with one request at a time, each waiting for its reply, over a
// connection that the constructor opens and the destructor closes. Named properties are read
// through cardinals and string, which look the name up with atom first; the window searches and
// frame sums build on these. xcb leaves every reply to the caller as malloc memory, so replies are
// wrapped in owned, which frees them on each way out.
template <typename T>
std::unique_ptr<T, decltype(&std::free)> owned(T *reply)
{
    return {reply, &std::free};
}

}  // namespace

std::string text(const X11Rect &r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y);
}

X11Probe::X11Probe()
    : c_(xcb_connect(nullptr, nullptr))
{
    // xcb_connect returns a connection object even when it fails, so the error has to be asked for
    // before the setup data is read.
    if (xcb_connection_has_error(c_)) {
        std::fprintf(stderr, "cannot open the display\n");
        std::exit(1);
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
}

X11Probe::~X11Probe()
{
    xcb_disconnect(c_);
}

xcb_atom_t X11Probe::atom(const char *name)
{
    // The 0 asks the server to create the atom if the name is new, so a name nobody has used yet
    // still gives a valid atom.
    const auto reply = owned(xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<uint32_t> X11Probe::cardinals(xcb_window_t window, const char *name, xcb_atom_t type)
{
    // The length is counted in 32-bit units: 1 << 20 allows 4 MiB.
    const auto reply = owned(xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, atom(name), type, 0, 1 << 20), nullptr));
    // A property the window does not have comes back as a reply of format 0, so it ends here as an
    // empty list, as does a window already gone.
    if (!reply || reply->format != 32)
        return {};
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 12 bytes make 3 values.
    return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

std::string X11Probe::string(xcb_window_t window, const char *name)
{
    const auto reply = owned(xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, atom(name), XCB_ATOM_ANY, 0, 4096), nullptr));
    if (!reply || reply->format != 8)
        return {};
    return {static_cast<const char *>(xcb_get_property_value(reply.get())), size_t(xcb_get_property_value_length(reply.get()))};
}

X11Rect X11Probe::screen()
{
    const auto g = owned(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, root_), nullptr));
    return {0, 0, g->width, g->height};
}

bool X11Probe::hasWindowManager()
{
    return !cardinals(root_, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW).empty();
}

std::optional<xcb_window_t> X11Probe::managedWindowOf(pid_t pid)
{
    for (const uint32_t window : cardinals(root_, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW)) {
        const std::vector<uint32_t> owner = cardinals(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
        if (!owner.empty() && pid_t(owner[0]) == pid)
            return window;
    }
    return std::nullopt;
}

std::optional<xcb_window_t> X11Probe::viewableWindowNamed(const std::string &title)
{
    // Top-level clients are children of the root, or of a window manager's
    // frame there: two levels down are enough.
    std::vector<xcb_window_t> level{root_};
    // The first pass looks at the root's children, the second at theirs, so a match directly under
    // the root wins over one inside a frame.
    for (int depth = 0; depth < 2; ++depth) {
        std::vector<xcb_window_t> next;
        for (const xcb_window_t parent : level) {
            const auto tree = owned(xcb_query_tree_reply(c_, xcb_query_tree(c_, parent), nullptr));
            if (!tree)
                continue;
            const xcb_window_t *children = xcb_query_tree_children(tree.get());
            for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
                const auto attributes = owned(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, children[i]), nullptr));
                if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && string(children[i], "WM_NAME") == title)
                    return children[i];
                // Kept whether or not it is mapped or titled: a frame need not carry the client's
                // title.
                next.push_back(children[i]);
            }
        }
        level = std::move(next);
    }
    return std::nullopt;
}

std::optional<X11Rect> X11Probe::client(xcb_window_t window)
{
    const auto g = owned(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr));
    // A window's own geometry is relative to its parent, which may be a frame, so its origin is
    // translated to the root instead.
    const auto at = owned(xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, window, root_, 0, 0), nullptr));
    if (!g || !at)
        return std::nullopt;
    return X11Rect{at->dst_x, at->dst_y, g->width, g->height};
}

std::optional<std::vector<uint32_t>> X11Probe::frameExtents(xcb_window_t window)
{
    std::vector<uint32_t> e = cardinals(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (e.size() != 4)
        return std::nullopt;
    return e;
}

std::optional<X11Rect> X11Probe::outerFrame(xcb_window_t window)
{
    const std::optional<X11Rect> inside = client(window);
    const auto e = frameExtents(window);
    if (!inside || !e)
        return std::nullopt;
    const auto &v = *e;
    // The extents come as left, right, top, bottom. A client of 623x418 at 252,300 with extents 1,
    // 1, 24, 1 gives 625x443 at 251,276.
    return X11Rect{inside->x - int(v[0]), inside->y - int(v[2]), inside->width + int(v[0] + v[1]), inside->height + int(v[2] + v[3])};
}

void X11Probe::askToClose(xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    // No reply is awaited after the event, so without the flush it could stay in xcb's buffer.
    xcb_flush(c_);
}
