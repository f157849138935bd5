// Catalogue lookup and translation through gettext; the system part lies in posix.cpp, windows.cpp.
#include "translation/translation.h"

#include <libintl.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/platform.h"
#include "translation/system.h"

namespace translation {
namespace {

constexpr std::uint32_t modulePathSize = 4096;  // bytes, the terminating NUL included

// Set by useCatalogues: whether translate asks the catalogues at all.
bool cataloguesInUse = false;

// The compiled catalogue's header: 32-bit words at these byte offsets.
constexpr std::uint32_t moMagic = 0x950412de;
constexpr std::size_t magicAt = 0, revisionAt = 4, countAt = 8, originalsAt = 12,
                      translationsAt = 16, hashSizeAt = 20, hashAt = 24, headerSize = 28;

// Reads 32-bit words in the catalogue's own byte order.
class Words {
public:
    Words(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}
    std::uint64_t at(std::uint64_t offset) const {
        std::uint32_t word = 0;
        std::memcpy(&word, bytes_.data() + offset, sizeof word);
        return swapped_ ? __builtin_bswap32(word) : word;
    }

private:
    std::string_view bytes_;
    bool swapped_;
};

// A table of count (length, offset) pairs at tableAt: inside the bytes, and each string with its
// NUL inside them too.
bool stringsInside(std::string_view bytes, const Words& words, std::uint64_t tableAt,
                   std::uint64_t count) {
    const std::uint64_t size = bytes.size();
    if (tableAt > size || count > (size - tableAt) / 8) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t length = words.at(tableAt + 8 * i);
        const std::uint64_t offset = words.at(tableAt + 8 * i + 4);
        if (offset >= size || length >= size - offset || bytes[offset + length] != '\0')
            return false;
    }
    return true;
}

bool fileIntact(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    try {
        std::ifstream in(file, std::ios::binary);
        std::string bytes;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return in && catalogueIntact(std::string_view(bytes));
    } catch (const std::ios_base::failure&) {  // a read error below the stream
        return false;
    }
}

// Every catalogue of the game's domain below directory, one per language directory.
bool everyCatalogueIntact(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::directory_iterator languages(directory, error);
    if (error) return error == std::errc::no_such_file_or_directory;  // nothing to be damaged
    for (const std::filesystem::directory_entry& language : languages) {
        const std::filesystem::path file =
            language.path() / "LC_MESSAGES" / (std::string(domain) + ".mo");
        if (std::filesystem::exists(file, error) && !fileIntact(file)) return false;
        if (error) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path catalogueDirectory() {
    std::array<char, modulePathSize> buffer{};
    if (platform::GetModuleFileNameA(nullptr, buffer.data(), modulePathSize) == 0) return {};
    // The module path is UTF-8 on every system.
    const std::u8string path(reinterpret_cast<const char8_t*>(buffer.data()));
    return std::filesystem::path(path).parent_path() / "locale";
}

bool catalogueIntact(std::string_view bytes) {
    if (bytes.size() < headerSize) return false;
    std::uint32_t magic = 0;
    std::memcpy(&magic, bytes.data() + magicAt, sizeof magic);
    if (magic != moMagic && __builtin_bswap32(magic) != moMagic) return false;
    const Words words(bytes, magic != moMagic);
    // Revision 0: no system-dependent strings, whose tables this check does not know.
    if (words.at(revisionAt) != 0) return false;
    const std::uint64_t count = words.at(countAt);
    if (!stringsInside(bytes, words, words.at(originalsAt), count) ||
        !stringsInside(bytes, words, words.at(translationsAt), count)) {
        return false;
    }
    const std::uint64_t hashSize = words.at(hashSizeAt);
    const std::uint64_t hash = words.at(hashAt);
    if (hashSize == 0) return true;
    if (hash > bytes.size() || hashSize > (bytes.size() - hash) / 4) return false;
    for (std::uint64_t slot = 0; slot < hashSize; ++slot) {
        if (words.at(hash + 4 * slot) > count) return false;  // 0 is empty, k is entry k - 1
    }
    return true;
}

bool useCatalogues(const std::filesystem::path& directory) {
    cataloguesInUse = !directory.empty() && everyCatalogueIntact(directory);
    if (cataloguesInUse) bindCatalogues(directory);
    return cataloguesInUse;
}

std::string translate(std::string_view line) {
    // gettext keeps the catalogue's header under the empty key.
    if (line.empty() || !cataloguesInUse) return std::string(line);
    const std::string key(line);
    return dgettext(domain, key.c_str());
}

}  // namespace translation
