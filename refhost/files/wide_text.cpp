#include "refhost/files/wide_text.h"

#include <windows.h>

namespace mzb::refhost::files {

namespace {

UINT CodePage(Encoding encoding) { return encoding == Encoding::Utf8 ? CP_UTF8 : CP_ACP; }

}  // namespace

std::wstring Wide(std::string_view text, Encoding from) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const UINT codePage = CodePage(from);
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string Narrow(std::wstring_view wide, Encoding to) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const UINT codePage = CodePage(to);
    std::string text(
        static_cast<std::size_t>(WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    return text;
}

}  // namespace mzb::refhost::files
