// MessageBoxA: a modal GTK 3 dialog owned by the game window, or a line on standard error.
#include "platform/platform.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <optional>
#include <string>

namespace platform {
namespace {

// The title of a box shown without a caption.
constexpr const char* defaultCaption = "Error";

enum class Toolkit { untried, ready, absent };
Toolkit toolkit = Toolkit::untried;

// Starts GTK at the first box. Only X11 is allowed (the game window is an X11 window), and GTK
// must not change the process locale.
bool toolkitReady() {
    if (toolkit == Toolkit::untried) {
        gdk_set_allowed_backends("x11");
        gtk_disable_setlocale();
        toolkit = gtk_init_check(nullptr, nullptr) ? Toolkit::ready : Toolkit::absent;
    }
    return toolkit == Toolkit::ready;
}

// Ctrl+C puts the box's text (the gpointer: its UTF-8 text) on the clipboard, as the message boxes
// of the desktop the game was written for do.
gboolean copyOnControlC(GtkWidget* /*dialog*/, GdkEventKey* event, gpointer text) {
    if ((event->state & GDK_CONTROL_MASK) == 0 || gdk_keyval_to_lower(event->keyval) != GDK_KEY_c) {
        return FALSE;
    }
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD),
                           static_cast<const char*>(text), -1);
    return TRUE;
}

// The _NET_FRAME_EXTENTS a window manager has set on a window; nothing while it has set none.
std::optional<FrameExtents> frameExtentsOf(GdkDisplay* display, Window window) {
    std::optional<FrameExtents> frame;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(GDK_DISPLAY_XDISPLAY(display), window,
                           gdk_x11_get_xatom_by_name_for_display(display, "_NET_FRAME_EXTENTS"), 0,
                           4, False, XA_CARDINAL, &type, &format, &count, &after, &data);
    if (status == Success && type == XA_CARDINAL && format == 32 && count == 4) {
        const auto* sides = reinterpret_cast<const long*>(data);  // format 32 comes as longs
        frame = FrameExtents{static_cast<int>(sides[0]), static_cast<int>(sides[1]),
                             static_cast<int>(sides[2]), static_cast<int>(sides[3])};
    }
    if (data != nullptr) XFree(data);
    return frame;
}

// How long a window manager gets to say what frame a box will have.
constexpr int frameAnswerSteps = 100;
constexpr gulong frameAnswerStep = 2000;  // microseconds

// The frame the window manager will put around the box (realized, not yet shown), asked of it
// before the box is shown. The owner's own frame is no guide: a fullscreen owner has none while
// its boxes have one. When the window manager cannot be asked or does not answer in time, the
// owner's frame is taken; all zero without a window manager.
FrameExtents frameOf(GdkWindow* box, GdkWindow* owner) {
    GdkDisplay* display = gdk_window_get_display(box);
    Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
    const Window window = GDK_WINDOW_XID(box);
    GdkScreen* screen = gdk_window_get_screen(box);
    if (gdk_x11_screen_supports_net_wm_hint(
            screen, gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS"))) {
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = window;
        request.xclient.message_type =
            gdk_x11_get_xatom_by_name_for_display(display, "_NET_REQUEST_FRAME_EXTENTS");
        request.xclient.format = 32;
        XSendEvent(xdisplay, GDK_WINDOW_XID(gdk_screen_get_root_window(screen)), False,
                   SubstructureNotifyMask | SubstructureRedirectMask, &request);
        for (int step = 0; step < frameAnswerSteps; ++step) {
            XSync(xdisplay, False);
            if (const std::optional<FrameExtents> frame = frameExtentsOf(display, window))
                return *frame;
            g_usleep(frameAnswerStep);
        }
    }
    return frameExtentsOf(gdk_window_get_display(owner), GDK_WINDOW_XID(owner))
        .value_or(FrameExtents{});
}

// Rendered width, in pixels, of the caption in the title font: the dialog's own font in bold
// (window managers draw titles in a bold face of about the interface's size or smaller).
int captionWidth(GtkWidget* dialog, const std::string& caption) {
    PangoLayout* layout = gtk_widget_create_pango_layout(dialog, caption.c_str());
    PangoFontDescription* font = nullptr;
    gtk_style_context_get(gtk_widget_get_style_context(dialog), GTK_STATE_FLAG_NORMAL, "font",
                          &font, nullptr);
    if (font != nullptr) {
        pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
    }
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    g_object_unref(layout);
    return width;
}

// Places the (realized, not yet shown) dialog beside the speaker in the owner's picture.
void placeOver(GtkWindow* dialog, GdkWindow* owner) {
    GdkDisplay* display = gdk_window_get_display(owner);
    GdkRectangle work{0, 0, 0, 0};
    GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, owner);
    if (monitor == nullptr) monitor = gdk_display_get_monitor(display, 0);
    if (monitor != nullptr) gdk_monitor_get_workarea(monitor, &work);
    BoxLayout layout;
    layout.workArea = {work.x, work.y, work.width, work.height};
    gdk_window_get_origin(owner, &layout.ownerClient.x, &layout.ownerClient.y);
    layout.ownerClient.width = gdk_window_get_width(owner);
    layout.ownerClient.height = gdk_window_get_height(owner);
    layout.picture = picturePlacement();
    layout.scale = pictureScale();
    layout.speaker = speakerArea();
    GtkRequisition size{};
    gtk_widget_get_preferred_size(GTK_WIDGET(dialog), nullptr, &size);
    layout.boxWidth = size.width;
    layout.boxHeight = size.height;
    layout.frame = frameOf(gtk_widget_get_window(GTK_WIDGET(dialog)), owner);
    const Point at = placeBox(layout);
    gtk_window_move(dialog, at.x, at.y);
}

// Runs the owner's idle hook; closes the box when the hook says so. A GLib source callback.
gboolean watchOwner(gpointer dialog) {
    const BoxIdleHook hook = boxIdleHook();
    if (hook != nullptr && hook() == BoxWatch::close) {
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    }
    return G_SOURCE_CONTINUE;
}

constexpr guint watchInterval = 16;  // milliseconds between two calls of the idle hook

void runDialog(WindowHandle owner, const std::string& text, const std::string& caption,
               bool warning) {
    GtkWidget* dialog = gtk_dialog_new();
    GtkWindow* window = GTK_WINDOW(dialog);
    gtk_window_set_title(window, caption.c_str());
    gtk_window_set_modal(window, TRUE);
    gtk_window_set_resizable(window, FALSE);

    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(row), 12);
    if (warning) {
        GtkWidget* icon = gtk_image_new_from_icon_name("dialog-warning", GTK_ICON_SIZE_DIALOG);
        gtk_widget_set_valign(icon, GTK_ALIGN_START);
        gtk_box_pack_start(GTK_BOX(row), icon, FALSE, FALSE, 0);
    }
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
    gtk_label_set_xalign(GTK_LABEL(label), 0.0F);
    gtk_box_pack_start(GTK_BOX(row), label, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), row);
    gtk_widget_show_all(row);

    GtkWidget* ok = gtk_dialog_add_button(GTK_DIALOG(dialog), "_OK", GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    gtk_widget_grab_focus(ok);
    g_signal_connect(dialog, "key-press-event", G_CALLBACK(copyOnControlC),
                     const_cast<char*>(text.c_str()));
    // Wide enough for the title bar to show the whole caption.
    gtk_widget_set_size_request(dialog, boxWidthForCaption(captionWidth(dialog, caption)), -1);

    // The owner may vanish at any moment while the box is open (closed from outside); X errors
    // about it, on this connection, are expected and harmless, so none ends the program.
    GdkDisplay* display = gdk_display_get_default();
    gdk_x11_display_error_trap_push(display);

    // The owner lives in another X connection (SDL's); GDK wraps it as a foreign window, which
    // is null if the window no longer exists.
    GdkWindow* ownerWindow =
        owner != 0 ? gdk_x11_window_foreign_new_for_display(display, static_cast<Window>(owner))
                   : nullptr;
    gtk_widget_realize(dialog);
    GdkWindow* dialogWindow = gtk_widget_get_window(dialog);
    if (ownerWindow != nullptr) {
        gdk_window_set_transient_for(dialogWindow, ownerWindow);
        placeOver(window, ownerWindow);
    } else {
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    }

    // Shown with the server's own timestamp as user time, so that a window manager gives the box
    // the focus although no input event of ours led to it; without a window manager nobody
    // would, so the box then takes the focus itself (gdk_window_focus asks the window manager
    // where there is one).
    const guint32 now = gdk_x11_get_server_time(dialogWindow);
    gtk_window_present_with_time(window, now);
    gdk_window_focus(dialogWindow, now);
    const BoxIdleHook hook = boxIdleHook();
    if (hook == nullptr || hook() == BoxWatch::keepOpen) {
        const guint watch = g_timeout_add(watchInterval, watchOwner, dialog);
        gtk_dialog_run(GTK_DIALOG(dialog));  // OK, Return, Escape, the close button, the hook
        g_source_remove(watch);
    }
    gtk_widget_destroy(dialog);
    if (ownerWindow != nullptr) g_object_unref(ownerWindow);

    // Let the box vanish now rather than at the next box: the game's loop does not run GTK.
    while (gtk_events_pending()) gtk_main_iteration();
    gdk_display_sync(display);
    gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace

int MessageBoxA(WindowHandle owner, const char* text, const char* caption, std::uint32_t type) {
    const std::string utf8Text = text != nullptr ? sjisToUtf8(text) : std::string();
    const std::string utf8Caption = sjisToUtf8(caption != nullptr ? caption : defaultCaption);

    if (toolkitReady()) {
        runDialog(owner, utf8Text, utf8Caption, (type & 0xF0) == MB_ICONEXCLAMATION);
    } else {
        const std::string line = "[" + utf8Caption + "] " + utf8Text + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
    return IDOK;
}

}  // namespace platform
