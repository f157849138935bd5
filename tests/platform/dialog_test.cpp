// Tests of showDialog with the dialog recorder in place of the desktop's message box.
#include "zanpo/dialog/dialog.h"

#include "dialog_recorder.h"
#include "zanpo/vars/vars.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using dialog_recorder::Box;
using zanpo::dialog::showDialog;

class ShowDialog : public testing::Test {
protected:
    // The recorder is shared state, so each test starts and ends with it empty.
    void SetUp() override { dialog_recorder::clear(); }
    void TearDown() override {
        dialog_recorder::clear();
        // showDialog takes the owner from this global, so it is reset for whatever runs next.
        zanpo::vars::windowHandle = 0;
    }
};

TEST_F(ShowDialog, HandsBothTextsInShiftJisWithTheOwnerAndType) {
    struct Case {
        const char* name;
        const char* text;
        const char* caption;
        std::uint32_t type;
        platform::WindowHandle owner;
        Box expected;
    };
    // An empty text or caption is recorded as nullopt. The owner comes from windowHandle, which is
    // 0 for the error box shown before a window exists.
    const Case cases[] = {
        {"a line of speech",
         "これは人間用の通路だ。",
         "柱",
         platform::MB_OK,
         0x2a00007,
         {0x2a00007, "これは人間用の通路だ。", "柱", 0}},
        {"a line feed is kept",
         "まさか……\nこの柱が…",
         "アーチ",
         0,
         0x2a00007,
         {0x2a00007, "まさか……\nこの柱が…", "アーチ", 0}},
        {"no caption",
         "顔面から衝突した。痛い。",
         "",
         0,
         0x2a00007,
         {0x2a00007, "顔面から衝突した。痛い。", std::nullopt, 0}},
        {"no text", "", "プロローグ", 0, 0x2a00007, {0x2a00007, std::nullopt, "プロローグ", 0}},
        {"neither", "", "", 0, 0x2a00007, {0x2a00007, std::nullopt, std::nullopt, 0}},
        {"the error box, before the window exists",
         "Exception: failed bgm",
         "Error",
         0x30,
         0,
         {0, "Exception: failed bgm", "Error", 0x30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that boxes() holds only this case's box.
        dialog_recorder::clear();
        zanpo::vars::windowHandle = c.owner;
        showDialog(c.text, c.caption, c.type);
        ASSERT_EQ(dialog_recorder::boxes().size(), 1U);
        EXPECT_EQ(dialog_recorder::boxes()[0], c.expected);
    }
}

TEST_F(ShowDialog, ReturnsTheButtonThatClosedTheBox) {
    EXPECT_EQ(showDialog("一", "柱", 0), platform::IDOK);
    // The recorder answers IDOK until told otherwise. After answer(7), the next box returns 7
    // through showDialog.
    dialog_recorder::answer(7);
    EXPECT_EQ(showDialog("二", "柱", 0), 7);
}

}  // namespace
