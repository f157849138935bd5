// The C library's file mapping for its message catalogues, replaced: the web build's mmap gives a
// wrong address for a shared file mapping, and gettext then reads outside memory.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>

// The C library's own name and contract: the whole file at pathname in memory, read-only for the
// caller, its byte count in *size; null when it cannot be read. The catalogues keep theirs for
// the whole run, so the memory (from malloc) is never given back.
extern "C" const unsigned char* __map_file(const char* pathname, std::size_t* size) {
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(pathname, "rb"),
                                                                  &std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return nullptr;
    const long length = std::ftell(file.get());
    if (length < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return nullptr;
    const auto bytes = static_cast<std::size_t>(length);
    auto* map = static_cast<unsigned char*>(std::malloc(bytes > 0 ? bytes : 1));
    if (map == nullptr) return nullptr;
    if (std::fread(map, 1, bytes, file.get()) != bytes) {
        std::free(map);
        return nullptr;
    }
    *size = bytes;
    return map;
}
