#include "platform/hold_names.h"

#include <cstdint>

#include "platform/path_text.h"

namespace mzb::platform {

namespace {

constexpr std::u16string_view kMark = u"~";
constexpr std::u16string_view kSuffix = u".tmp";
constexpr std::size_t kKeyDigits = 8;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// At most `length` units, never between the two units of one character.
std::u16string_view CutUnits(std::u16string_view name, std::size_t length) {
    if (name.size() <= length) return name;
    if (length > 0 && IsHighSurrogate(name[length - 1])) --length;
    return name.substr(0, length);
}

}  // namespace

std::u16string TemporaryNameFor(const HoldName& file) {
    std::u16string temporary(kMark);
    if (file.name.size() + kMark.size() + kSuffix.size() <= kLongestName) {
        temporary += file.name;
    } else {
        temporary += CutUnits(file.name, kLongestName - 2 * kMark.size() - kKeyDigits - kSuffix.size());
        temporary += kMark;
        const std::string key = KeyOf(file.folded).substr(0, kKeyDigits);
        temporary.append(key.begin(), key.end());
    }
    temporary += kSuffix;
    return temporary;
}

std::string TurnKeyOf(const HoldName& file) { return KeyOf(file.folder + u'\\' + file.folded); }

std::string KeyOf(std::u16string_view units) {
    // FNV-1a over the units' bytes, low byte first.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char16_t unit : units) {
        hash = (hash ^ (unit & 0xFFu)) * 1099511628211ull;
        hash = (hash ^ (unit >> 8)) * 1099511628211ull;
    }
    constexpr char kDigits[] = "0123456789abcdef";
    std::string key(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) key[static_cast<std::size_t>(i)] = kDigits[hash & 0xF];
    return key;
}

}  // namespace mzb::platform
