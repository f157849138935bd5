// The real message box on an X display: wide enough for every caption the game uses, with room for
// the title bar's buttons.
//
// Run under run-with-xvfb. Each box is looked at and closed from the box's idle hook, while it is
// open.
#include "game/lines.h"
#include "jcode/jcode.h"
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Room a title bar needs beside its caption: an icon and three buttons of at least 24 pixels.
constexpr int buttonsRoom = 4 * 24;

struct Seen {
    int hookCalls = 0;
    int boxWidth = 0;      // the box's window, in pixels
    int captionWidth = 0;  // the caption in the box's font, bold
};
Seen seen;

GtkWindow* openBox() {
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next) {
        if (GTK_IS_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
            found = GTK_WINDOW(w->data);
    }
    g_list_free(windows);
    return found;
}

// Looks at the box once it is on the screen (the second call: the first comes before its event
// loop runs), then closes it.
platform::BoxWatch lookAtBox() {
    if (++seen.hookCalls < 2) return platform::BoxWatch::keepOpen;
    GtkWindow* box = openBox();
    if (box == nullptr) return platform::BoxWatch::close;
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(box));
    seen.boxWidth = window != nullptr ? gdk_window_get_width(window) : 0;

    PangoLayout* layout =
        gtk_widget_create_pango_layout(GTK_WIDGET(box), gtk_window_get_title(box));
    PangoFontDescription* font = nullptr;
    gtk_style_context_get(gtk_widget_get_style_context(GTK_WIDGET(box)), GTK_STATE_FLAG_NORMAL,
                          "font", &font, nullptr);
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_get_pixel_size(layout, &seen.captionWidth, nullptr);
    g_object_unref(layout);
    return platform::BoxWatch::close;
}

TEST(BoxWidth, EveryCaptionFitsWithTheTitleBarsButtons) {
    if (getenv("DISPLAY") == nullptr) GTEST_SKIP() << "needs an X display (run-with-xvfb)";
    std::vector<std::string_view> captions{game::lines::pillar, game::lines::arch,
                                           game::lines::prologueScene, game::lines::help,
                                           game::lines::epilogueScene};
    captions.push_back("Error");  // the error box's
    platform::setBoxIdleHook(lookAtBox);
    for (const std::string_view caption : captions) {
        SCOPED_TRACE(std::string(caption));
        seen = {};
        const std::string sjisCaption = jcode::utf8_to_sjis(caption);
        const std::string sjisText =
            jcode::utf8_to_sjis("END");  // the narrowest text the game shows
        EXPECT_EQ(platform::MessageBoxA(0, sjisText.c_str(), sjisCaption.c_str(), platform::MB_OK),
                  platform::IDOK);
        ASSERT_GE(seen.hookCalls, 2) << "the box was closed before it was looked at";
        ASSERT_GT(seen.captionWidth, 0);
        EXPECT_GE(seen.boxWidth, seen.captionWidth + buttonsRoom);
    }
    // A caption longer than any the game uses widens its box too.
    seen = {};
    const std::string longCaption =
        jcode::utf8_to_sjis("プロローグ・エピローグ・プロローグ・エピローグ");
    platform::MessageBoxA(0, "END", longCaption.c_str(), platform::MB_OK);
    EXPECT_GE(seen.boxWidth, seen.captionWidth + buttonsRoom);
    platform::setBoxIdleHook(nullptr);
}

}  // namespace
