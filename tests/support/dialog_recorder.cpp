// The recorder behind platform::MessageBoxA and platform::MessageBeep in tests.
#include "dialog_recorder.h"

#include <utility>

namespace dialog_recorder {
namespace {

// Every box and beep is kept here in call order until clear() empties the lists.
std::vector<Box> recordedBoxes;
std::vector<std::uint32_t> recordedBeeps;
std::function<void(const Box&)> boxHook;
// Every box returns this until answer() changes it; clear() sets it back to IDOK.
int buttonAnswer = platform::IDOK;

// A null pointer becomes nullopt, so a test can tell a null argument from an empty string.
std::optional<std::string> decode(const char* sjis) {
    if (sjis == nullptr) return std::nullopt;
    return platform::sjisToUtf8(sjis);
}

// Quotes a present text and prints null for an absent one, so failure messages tell the two apart.
void printText(const std::optional<std::string>& text, std::ostream& out) {
    if (text) {
        out << '"' << *text << '"';
    } else {
        out << "null";
    }
}

}  // namespace

const std::vector<Box>& boxes() { return recordedBoxes; }

const std::vector<std::uint32_t>& beeps() { return recordedBeeps; }

void clear() {
    recordedBoxes.clear();
    recordedBeeps.clear();
    // With the hook removed, boxes opened after the clear run no test code.
    boxHook = nullptr;
    buttonAnswer = platform::IDOK;
}

void answer(int buttonCode) { buttonAnswer = buttonCode; }

void onBox(std::function<void(const Box&)> hook) { boxHook = std::move(hook); }

void PrintTo(const Box& box, std::ostream* out) {
    *out << "{owner " << box.owner << ", text ";
    printText(box.text, *out);
    *out << ", caption ";
    printText(box.caption, *out);
    *out << ", type 0x" << std::hex << box.type << std::dec << '}';
}

}  // namespace dialog_recorder

namespace platform {

int MessageBoxA(WindowHandle owner, const char* text, const char* caption, std::uint32_t type) {
    // The box is recorded before the hook runs, so the hook already sees it in boxes().
    dialog_recorder::recordedBoxes.push_back(
        {owner, dialog_recorder::decode(text), dialog_recorder::decode(caption), type});
    if (dialog_recorder::boxHook) {
        // A copy: the hook may open boxes of its own, or clear the records.
        const auto hook = dialog_recorder::boxHook;
        // A reference to back() would dangle once the hook adds boxes or clears the list.
        const dialog_recorder::Box box = dialog_recorder::recordedBoxes.back();
        hook(box);
    }
    // This is read after the hook, so a hook that calls answer() sets this box's result.
    return dialog_recorder::buttonAnswer;
}

int MessageBeep(std::uint32_t type) {
    dialog_recorder::recordedBeeps.push_back(type);
    return 1;
}

}  // namespace platform
