#pragma once
// What the X server and its window manager keep of the program's windows, read through a
// connection of the test's own: their state, their frames, where they are and how they are
// stacked. The tests link xcb.

#include <QList>
#include <QRect>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

class XWindows {
public:
    XWindows() : c_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(c_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        wmState_ = atom("WM_STATE");
        netState_ = atom("_NET_WM_STATE");
        above_ = atom("_NET_WM_STATE_ABOVE");
    }
    ~XWindows() { xcb_disconnect(c_); }
    XWindows(const XWindows &) = delete;
    XWindows &operator=(const XWindows &) = delete;

    bool ok() const { return !xcb_connection_has_error(c_) && root_ && wmState_ && netState_ && above_; }

    // ICCCM's WM_STATE of a client window: 1 Normal, 3 Iconic, 0 Withdrawn, -1 none set.
    int state(const QWidget *window) const
    {
        const xcb_window_t id = xcb_window_t(window->winId());
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, id, wmState_, wmState_, 0, 2), nullptr);
        int state = -1;
        if (reply && xcb_get_property_value_length(reply) >= 4)
            state = int(*static_cast<const uint32_t *>(xcb_get_property_value(reply)));
        free(reply);
        return state;
    }

    bool viewable(const QWidget *window) const
    {
        xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
            c_, xcb_get_window_attributes(c_, xcb_window_t(window->winId())), nullptr);
        const bool seen = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
        free(reply);
        return seen;
    }

    // Shown in the Normal state and viewable: what a student sees.
    bool atHand(const QWidget *window) const { return state(window) == 1 && viewable(window); }

    // The window manager keeps `window` above the normal windows (_NET_WM_STATE_ABOVE).
    bool keptAbove(const QWidget *window) const
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, xcb_window_t(window->winId()), netState_, XCB_ATOM_ATOM, 0, 32), nullptr);
        bool found = false;
        if (reply) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                found = found || atoms[i] == above_;
        }
        free(reply);
        return found;
    }

    // The window the window manager has put the client window in, a child of the root (the
    // window itself where none frames it).
    xcb_window_t frame(const QWidget *window) const
    {
        xcb_window_t w = xcb_window_t(window->winId());
        for (int depth = 0; depth < 16; ++depth) {
            xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
            const xcb_window_t parent = tree ? tree->parent : XCB_NONE;
            free(tree);
            if (parent == root_ || parent == XCB_NONE)
                return w;
            w = parent;
        }
        return w;
    }

    // The root's children, the bottom one first.
    QList<xcb_window_t> stacking() const
    {
        QList<xcb_window_t> order;
        xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
        if (tree) {
            const xcb_window_t *children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
                order << children[i];
        }
        free(tree);
        return order;
    }

    // Where `window`'s frame is among the root's children, the bottom one at 0.
    qsizetype height(const QWidget *window) const { return stacking().indexOf(frame(window)); }

    // Where a window is on the screen, in the server's pixels.
    QRect geometry(xcb_window_t w) const
    {
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        QRect r;
        if (g) {
            xcb_translate_coordinates_reply_t *t =
                xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr);
            if (t)
                r = QRect(t->dst_x, t->dst_y, g->width, g->height);
            free(t);
        }
        free(g);
        return r;
    }

    QRect frameRect(const QWidget *window) const { return geometry(frame(window)); }
    QRect clientRect(const QWidget *window) const { return geometry(xcb_window_t(window->winId())); }

    // The frames of the windows in `windows` shown above `window`'s.
    QList<QRect> above(const QWidget *window, const QList<QWidget *> &windows) const
    {
        const QList<xcb_window_t> order = stacking();
        const qsizetype own = order.indexOf(frame(window));
        QList<QRect> found;
        for (const QWidget *other : windows)
            if (other && other != window && other->isVisible() && viewable(other)
                && order.indexOf(frame(other)) > own)
                found << frameRect(other);
        return found;
    }

private:
    xcb_atom_t atom(const char *name) const
    {
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : XCB_NONE;
        free(reply);
        return found;
    }

    xcb_connection_t *c_;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t wmState_ = XCB_NONE;
    xcb_atom_t netState_ = XCB_NONE;
    xcb_atom_t above_ = XCB_NONE;
};
