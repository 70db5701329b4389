// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "window/placement/x11_frame.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace x11 {

namespace {

// Asks the X server about frames, the window manager and the work area over Qt's own xcb
// connection. frameExtents, windowManager and workArea fetch that connection first and give their
// empty answer without one; their property reads share one helper that looks up the name's atom
// and checks the reply. These requests wait for their replies, so a call costs round trips to the
// server. concernsFrame filters native events, so that a caller knows when to ask again.
xcb_connection_t *connection()
{
    const auto *native = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->connection() : nullptr;
}

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb hands over replies allocated with malloc, so they must go to free, not delete. A null reply
// is fine: unique_ptr then skips the deleter.
template <typename Reply>
ReplyPtr<Reply> owned(Reply *reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// Atoms are the X server's for as long as it runs: asked for once each.
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    static std::map<std::string, xcb_atom_t> known;
    const auto found = known.find(name);
    if (found != known.end())
        return found->second;
    const auto reply = owned(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr));
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // A failed request is not remembered, so the next call asks again instead of missing the
    // property for good.
    if (result != XCB_ATOM_NONE)
        known.emplace(name, result);
    return result;
}

// A property of 32-bit values of `type` (cardinals, windows, atoms), when it
// has at least `count` of them.
std::optional<std::vector<uint32_t>> values(xcb_connection_t *c, xcb_window_t window, const char *name, xcb_atom_t type,
                                            uint32_t count)
{
    const xcb_atom_t property = atom(c, name);
    if (property == XCB_ATOM_NONE)
        return std::nullopt;
    // The 1024 counts 32-bit units, so at most 1024 values come back.
    const auto reply = owned(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr));
    // A property that isn't set comes back as a reply of type None, not as a null reply, so the
    // type check catches it.
    if (!reply || reply->type != type || reply->format != 32)
        return std::nullopt;
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    const uint32_t length = uint32_t(xcb_get_property_value_length(reply.get())) / 4;
    if (length < count)
        return std::nullopt;
    return std::vector<uint32_t>(data, data + length);
}

xcb_window_t rootWindow(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

}  // namespace

bool isPlatform()
{
    return connection() != nullptr;
}

std::optional<QMargins> frameExtents(WId window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    const auto extents = values(c, xcb_window_t(window), "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 4);
    if (!extents)
        return std::nullopt;
    // Left, right, top, bottom; as signed values, so that nonsense shows.
    const auto &v = *extents;
    // QMargins takes left, top, right, bottom, hence the swapped middle indexes: 1, 2, 30, 4
    // becomes left 1, top 30, right 2, bottom 4.
    return QMargins(int32_t(v[0]), int32_t(v[2]), int32_t(v[1]), int32_t(v[3]));
}

WindowManager windowManager()
{
    xcb_connection_t *c = connection();
    if (!c)
        return WindowManager::None;
    const xcb_window_t root = rootWindow(c);
    if (!values(c, root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 1))
        return WindowManager::None;
    // A count of 0 lets an empty list through; an empty or absent list both end as Silent.
    const auto supported = values(c, root, "_NET_SUPPORTED", XCB_ATOM_ATOM, 0);
    const bool announces = supported && std::find(supported->begin(), supported->end(), atom(c, "_NET_FRAME_EXTENTS")) != supported->end();
    return announces ? WindowManager::Announcing : WindowManager::Silent;
}

std::optional<QRect> workArea()
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    const xcb_window_t root = rootWindow(c);
    const auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr));
    if (!geometry)
        return std::nullopt;
    QRect area(0, 0, geometry->width, geometry->height);
    if (const auto areas = values(c, root, "_NET_WORKAREA", XCB_ATOM_CARDINAL, 4)) {
        const auto desktop = values(c, root, "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL, 1);
        // The property holds four values per desktop. With 8 values, desktop 1 needs 1 * 4 + 4 = 8
        // and starts at index 4; desktop 2 would need 12, so the first rectangle is used.
        const size_t at = desktop && size_t((*desktop)[0]) * 4 + 4 <= areas->size() ? size_t((*desktop)[0]) * 4 : 0;
        const auto &a = *areas;
        const QRect work{int32_t(a[at]), int32_t(a[at + 1]), int32_t(a[at + 2]), int32_t(a[at + 3])};
        // A work area wholly outside the root is ignored, since intersecting with it would leave
        // an empty rectangle.
        if (work.intersects(area))
            area &= work;
    }
    return area;
}

bool concernsFrame(const QByteArray &eventType, const void *message, WId window)
{
    // The message may be cast to an xcb event only under this type name.
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const xcb_window_t ours = xcb_window_t(window);
    // The top bit marks events sent by another client, as window managers do with ConfigureNotify;
    // cleared, they match the same cases.
    switch (event->response_type & ~0x80) {
    case XCB_PROPERTY_NOTIFY: {
        // Qt sets many properties of its own; only the frame's matters.
        const auto *changed = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        return changed->window == ours && changed->atom == atom(connection(), "_NET_FRAME_EXTENTS");
    }
    case XCB_CONFIGURE_NOTIFY:
        return reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window == ours;
    case XCB_REPARENT_NOTIFY:
        return reinterpret_cast<const xcb_reparent_notify_event_t *>(event)->window == ours;
    case XCB_MAP_NOTIFY:
        return reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == ours;
    default:
        return false;
    }
}

}  // namespace x11
