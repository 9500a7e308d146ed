// The platform layer of the Linux build: the library's own OLE Automation strings and
// COM task allocator, and the UTF-8 reading of narrow answers.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "OleAutomation.h"
#include "PlatformLayer.h"

namespace Kestrava {
namespace Platform {

namespace {

constexpr char16_t REPLACEMENT = 0xFFFD;

// Length of the valid sequence that starts at text[i], or 0 when the byte there
// does not begin one. code receives the decoded code point.
std::size_t validSequence(const unsigned char* text, std::size_t length, std::size_t i, char32_t& code) {
    const unsigned char lead = text[i];
    std::size_t count;
    char32_t minimum;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        count = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (length - i < count) {
        return 0;
    }
    for (std::size_t k = 1; k < count; ++k) {
        const unsigned char next = text[i + k];
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return count;
}

// Decodes UTF-8 text into UTF-16 units, each invalid byte as U+FFFD. out may be null
// to only count; returns the number of units, the text's end not counted.
std::size_t decodeUtf8(const char* text, std::size_t length, char16_t* out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < length) {
        char32_t code = 0;
        const std::size_t count = validSequence(bytes, length, i, code);
        if (count == 0) {
            if (out != nullptr) {
                out[units] = REPLACEMENT;
            }
            ++units;
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            if (out != nullptr) {
                const char32_t v = code - 0x10000;
                out[units] = static_cast<char16_t>(0xD800 + (v >> 10));
                out[units + 1] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
            }
            units += 2;
        } else {
            if (out != nullptr) {
                out[units] = static_cast<char16_t>(code);
            }
            ++units;
        }
        i += count;
    }
    return units;
}

}  // namespace

int narrowToWide(const char* text, OLECHAR* out, int capacity) {
    const std::size_t length = std::strlen(text);
    const std::size_t units = decodeUtf8(text, length, nullptr) + 1;
    if (units > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return 0;
    }
    if (capacity == 0) {
        return static_cast<int>(units);
    }
    if (out == nullptr || static_cast<std::size_t>(capacity) < units) {
        return 0;
    }
    decodeUtf8(text, length, out);
    out[units - 1] = 0;
    return static_cast<int>(units);
}

}  // namespace Platform
}  // namespace Kestrava

namespace {

constexpr std::size_t PREFIX_BYTES = sizeof(std::uint32_t);

// A BSTR block of byteLength bytes of content, its prefix and terminator set and
// its content zeroed; null when the allocation fails.
BSTR allocateBstr(std::uint32_t byteLength) {
    const std::size_t total = PREFIX_BYTES + static_cast<std::size_t>(byteLength) + sizeof(OLECHAR);
    auto* block = static_cast<unsigned char*>(Kestrava::Platform::allocate(total));
    if (block == nullptr) {
        return nullptr;
    }
    std::memcpy(block, &byteLength, PREFIX_BYTES);
    std::memset(block + PREFIX_BYTES, 0, static_cast<std::size_t>(byteLength) + sizeof(OLECHAR));
    return reinterpret_cast<BSTR>(block + PREFIX_BYTES);
}

}  // namespace

extern "C" {

BSTR SysAllocStringLen(const OLECHAR* source, std::uint32_t len) {
    if (len > std::numeric_limits<std::uint32_t>::max() / sizeof(OLECHAR)) {
        return nullptr;
    }
    BSTR bstr = allocateBstr(len * static_cast<std::uint32_t>(sizeof(OLECHAR)));
    if (bstr != nullptr && source != nullptr) {
        std::memcpy(bstr, source, len * sizeof(OLECHAR));
    }
    return bstr;
}

BSTR SysAllocStringByteLen(const char* source, std::uint32_t len) {
    BSTR bstr = allocateBstr(len);
    if (bstr != nullptr && source != nullptr) {
        std::memcpy(bstr, source, len);
    }
    return bstr;
}

void SysFreeString(BSTR bstr) {
    if (bstr == nullptr) {
        return;
    }
    Kestrava::Platform::release(reinterpret_cast<unsigned char*>(bstr) - PREFIX_BYTES);
}

std::uint32_t SysStringByteLen(BSTR bstr) {
    if (bstr == nullptr) {
        return 0;
    }
    std::uint32_t byteLength;
    std::memcpy(&byteLength, reinterpret_cast<unsigned char*>(bstr) - PREFIX_BYTES, PREFIX_BYTES);
    return byteLength;
}

std::uint32_t SysStringLen(BSTR bstr) { return SysStringByteLen(bstr) / static_cast<std::uint32_t>(sizeof(OLECHAR)); }

void* CoTaskMemAlloc(std::size_t size) { return Kestrava::Platform::allocate(size); }

void CoTaskMemFree(void* pointer) { Kestrava::Platform::release(pointer); }

}  // extern "C"
