// Shift_JIS to UTF-8 decoding with iconv, for the text the desktop calls receive.
#include "platform/platform.h"

#include <iconv.h>
#include <cerrno>

namespace platform {
namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

}  // namespace

std::string sjisToUtf8(std::string_view sjis) {
    Converter converter("UTF-8", "CP932");
    std::string out;
    if (!converter.valid()) {
        // Without the code page, keep what is plain ASCII and mark the rest.
        for (char c : sjis) {
            if (static_cast<unsigned char>(c) < 0x80) {
                out += c;
            } else {
                out += replacementCharacter;
            }
        }
        return out;
    }

    // Every Shift_JIS character (one or two bytes) and every replaced byte takes at most three
    // bytes of UTF-8, so three bytes per input byte always suffice; grow anyway if iconv asks.
    out.resize(sjis.size() * 3 + 4);
    char* in = const_cast<char*>(sjis.data());  // iconv's signature; the input is not written
    std::size_t inLeft = sjis.size();
    std::size_t written = 0;
    while (inLeft > 0) {
        char* outPos = out.data() + written;
        std::size_t outLeft = out.size() - written;
        const std::size_t result = iconv(converter.get(), &in, &inLeft, &outPos, &outLeft);
        written = static_cast<std::size_t>(outPos - out.data());
        if (result != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ (not Shift_JIS) or EINVAL (cut short at the end): replace one byte, go on.
        if (out.size() - written < replacementCharacter.size()) out.resize(out.size() * 2);
        out.replace(written, replacementCharacter.size(), replacementCharacter);
        written += replacementCharacter.size();
        ++in;
        --inLeft;
    }
    out.resize(written);
    return out;
}

}  // namespace platform
