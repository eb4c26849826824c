#include "linefile/line_list.h"

#include <limits>
#include <utility>

#include "base/messages.h"

namespace mzb::linefile {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool IsLineEndByte(char c) { return c == '\r' || c == '\n'; }

// Where the line that begins at `from` ends: at the next CR or LF, or at the
// end of the bytes.
std::size_t LineEndFrom(std::string_view bytes, std::size_t from) {
    while (from < bytes.size() && !IsLineEndByte(bytes[from])) ++from;
    return from;
}

// The bytes of the line end at `at`: one CR if one stands there, then one LF
// if one stands there.
std::size_t LineEndLength(std::string_view bytes, std::size_t at) {
    std::size_t length = 0;
    if (at < bytes.size() && bytes[at] == '\r') ++length;
    if (at + length < bytes.size() && bytes[at + length] == '\n') ++length;
    return length;
}

bool IsCrLfAt(std::string_view bytes, std::size_t at) { return bytes.substr(at, kLineEnd.size()) == kLineEnd; }

// Room for the written form of `size` bytes in which most line ends are one
// byte short; more than that grows the buffer.
std::size_t WrittenSizeEstimate(std::size_t size) { return size + size / 16 + kLineEnd.size(); }

}  // namespace

LineList LineList::Parse(std::string_view bytes) {
    LineList list;
    list.text_.reserve(WrittenSizeEstimate(bytes.size()));
    list.AppendLinesOf(bytes);
    return list;
}

// A file this module wrote ends every line with CR LF already; its bytes then
// become the list's buffer as they are. From the first other line end on,
// the rest is copied with its line ends rewritten.
LineList LineList::ParseOwned(std::string&& bytes) {
    LineList list;
    list.text_ = std::move(bytes);
    const std::string_view text = list.text_;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = LineEndFrom(text, start);
        if (end == text.size()) {  // a last line without line end
            list.AddStart(start);
            list.text_.append(kLineEnd);
            return list;
        }
        if (!IsCrLfAt(text, end)) {
            list.RewriteFrom(start);
            return list;
        }
        list.AddStart(start);
        start = end + kLineEnd.size();
    }
    return list;
}

std::int32_t LineList::Count() const { return static_cast<std::int32_t>(starts_.size()); }

std::string_view LineList::Line(std::int32_t index) const {
    if (index < 0 || index >= Count()) throw messages::ListIndexBeyondMaximum(index);
    const auto at = static_cast<std::size_t>(index);
    const std::size_t next = at + 1 < starts_.size() ? starts_[at + 1] : text_.size();
    return std::string_view(text_).substr(starts_[at], next - kLineEnd.size() - starts_[at]);
}

void LineList::Append(std::string_view line) {
    AddStart(text_.size());
    text_.append(line);
    text_.append(kLineEnd);
}

void LineList::RemoveLast() {
    if (starts_.empty()) return;
    text_.resize(starts_.back());
    starts_.pop_back();
}

void LineList::Truncate(std::int32_t count) {
    if (count < 0) throw messages::RangeError();
    if (count >= Count()) return;
    text_.resize(starts_[static_cast<std::size_t>(count)]);
    starts_.resize(static_cast<std::size_t>(count));
}

void LineList::AddStart(std::size_t start) {
    if (starts_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw messages::IntegerOverflow();
    }
    starts_.push_back(start);
}

void LineList::AppendLinesOf(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = LineEndFrom(bytes, start);
        Append(bytes.substr(start, end - start));
        start = end + LineEndLength(bytes, end);
    }
}

void LineList::RewriteFrom(std::size_t start) {
    std::string source = std::exchange(text_, std::string());
    text_.reserve(start + WrittenSizeEstimate(source.size() - start));
    text_.append(source, 0, start);
    AppendLinesOf(std::string_view(source).substr(start));
}

}  // namespace mzb::linefile
