#include "linefile/line_list.h"

#include <cstring>
#include <limits>
#include <utility>

#include "base/messages.h"
#include "linefile/line_scan.h"

namespace mzb::linefile {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Stretches of text counted whole when a search passes many lines.
constexpr std::size_t kSkipBlock = 4096;

bool HasLineEndByte(std::string_view text) {
    return std::memchr(text.data(), '\n', text.size()) != nullptr ||
           std::memchr(text.data(), '\r', text.size()) != nullptr;
}

// Where the line that begins at `from` ends, under the reading rules: at the
// next CR or LF, or at the end of the bytes.
std::size_t LineEndFrom(std::string_view bytes, std::size_t from) {
    const std::string_view rest = bytes.substr(from);
    const void* lineFeed = std::memchr(rest.data(), '\n', rest.size());
    const std::size_t untilLineFeed =
        lineFeed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - rest.data()) : rest.size();
    const void* carriageReturn = std::memchr(rest.data(), '\r', untilLineFeed);
    const std::size_t length = carriageReturn != nullptr
                                   ? static_cast<std::size_t>(static_cast<const char*>(carriageReturn) - rest.data())
                                   : untilLineFeed;
    return from + length;
}

// The bytes of the line end at `at`: one CR if one stands there, then one LF
// if one stands there.
std::size_t LineEndLength(std::string_view bytes, std::size_t at) {
    std::size_t length = 0;
    if (at < bytes.size() && bytes[at] == '\r') ++length;
    if (at + length < bytes.size() && bytes[at + length] == '\n') ++length;
    return length;
}

// Behind the n-th LF from `from` on; n is at least 1 and there are that many.
std::size_t AfterLineFeedsForward(std::string_view text, std::size_t from, std::size_t n) {
    while (text.size() - from >= kSkipBlock) {
        const std::size_t inBlock = CountLineFeeds(text.substr(from, kSkipBlock));
        if (inBlock >= n) break;
        n -= inBlock;
        from += kSkipBlock;
    }
    for (;;) {
        const char* lineFeed = static_cast<const char*>(std::memchr(text.data() + from, '\n', text.size() - from));
        from = static_cast<std::size_t>(lineFeed - text.data()) + 1;
        if (--n == 0) return from;
    }
}

// Behind the n-th LF before `before`, going back; n is at least 1 and there
// are that many.
std::size_t AfterLineFeedsBackward(std::string_view text, std::size_t before, std::size_t n) {
    while (before >= kSkipBlock) {
        const std::size_t inBlock = CountLineFeeds(text.substr(before - kSkipBlock, kSkipBlock));
        if (inBlock >= n) break;
        n -= inBlock;
        before -= kSkipBlock;
    }
    for (;;) {
        --before;
        if (text[before] == '\n' && --n == 0) return before + 1;
    }
}

}  // namespace

LineList LineList::Parse(std::string_view bytes) {
    const LineEndScan scan = ScanLineEnds(bytes);
    if (scan.allCrLf) return FromWrittenForm(BufferOf(bytes), scan.lineFeeds);
    return FromOtherForm(bytes);
}

// A file this module wrote ends every line with CR LF already; its bytes then
// become the list's buffer as they are.
LineList LineList::ParseOwned(ByteBuffer&& bytes) { return ParseKeepingOtherForms(bytes); }

LineList LineList::ParseKeepingOtherForms(ByteBuffer& bytes) {
    const LineEndScan scan = ScanLineEnds(View(bytes));
    if (!scan.allCrLf) return FromOtherForm(View(bytes));
    LineList list = FromWrittenForm(std::move(bytes), scan.lineFeeds);
    bytes.clear();
    return list;
}

LineList LineList::FromWrittenForm(ByteBuffer&& text, std::size_t lineFeeds) {
    if (lineFeeds >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw messages::IntegerOverflow();
    }
    LineList list;
    list.text_ = std::move(text);
    list.count_ = static_cast<std::int32_t>(lineFeeds);
    if (!list.text_.empty() && list.text_.back() != '\n') {  // a last line without line end
        mzb::Append(list.text_, kLineEnd);
        list.CountOneMore();
    }
    return list;
}

LineList LineList::FromOtherForm(std::string_view bytes) {
    LineList list;
    // Room for the line ends that grow to two bytes.
    list.text_.reserve(bytes.size() + bytes.size() / 16 + kLineEnd.size());
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = LineEndFrom(bytes, start);
        list.AppendPlain(bytes.substr(start, end - start));
        start = end + LineEndLength(bytes, end);
    }
    return list;
}

std::string_view LineList::Line(std::int32_t index) const {
    if (index < 0 || index >= count_) throw messages::ListIndexBeyondMaximum(index);
    const std::size_t start = StartOf(index);
    const std::size_t next = index + 1 < count_ ? StartOf(index + 1) : text_.size();
    return Text().substr(start, next - kLineEnd.size() - start);
}

std::size_t LineList::Offset(std::int32_t index) const {
    if (index < 0 || index > count_) throw messages::ListIndexBeyondMaximum(index);
    return StartOf(index);
}

void LineList::Append(std::string_view line) {
    if (!indexed_ && HasLineEndByte(line)) BuildIndex();
    AppendPlain(line);
}

void LineList::RemoveLast() {
    if (count_ > 0) Truncate(count_ - 1);
}

void LineList::Truncate(std::int32_t count) {
    if (count < 0) throw messages::RangeError();
    if (count >= count_) return;
    text_.resize(StartOf(count));
    ForgetFrom(count);
}

void LineList::AppendPlain(std::string_view line) {
    const std::size_t start = text_.size();
    mzb::Append(text_, line);
    mzb::Append(text_, kLineEnd);
    if (indexed_) starts_.push_back(start);
    CountOneMore();
}

void LineList::CountOneMore() {
    if (count_ == std::numeric_limits<std::int32_t>::max()) throw messages::IntegerOverflow();
    ++count_;
}

std::size_t LineList::StartOf(std::int32_t line) const {
    if (line == count_) return text_.size();
    if (indexed_) return starts_[static_cast<std::size_t>(line)];
    const std::size_t start = SearchStart(line);
    lastFound_ = {line, start};
    return start;
}

// From the nearest of three known starts: the first line, the line found
// last, and the end (as the start of the line after the last).
std::size_t LineList::SearchStart(std::int32_t line) const {
    LineStart from{0, 0};
    const auto distance = [line](const LineStart& known) {
        return known.line > line ? known.line - line : line - known.line;
    };
    if (distance(lastFound_) < distance(from)) from = lastFound_;
    const LineStart end{count_, text_.size()};
    if (distance(end) < distance(from)) from = end;

    if (line == from.line) return from.offset;
    if (line > from.line) {
        return AfterLineFeedsForward(Text(), from.offset, static_cast<std::size_t>(line - from.line));
    }
    // Going back: the LF that ends the line before the one sought.
    if (line == 0) return 0;
    return AfterLineFeedsBackward(Text(), from.offset, static_cast<std::size_t>(from.line - line) + 1);
}

// Every line's start, from the LFs that end the lines so far.
void LineList::BuildIndex() {
    starts_.clear();
    starts_.reserve(static_cast<std::size_t>(count_) + 1);
    std::size_t start = 0;
    for (std::int32_t line = 0; line < count_; ++line) {
        starts_.push_back(start);
        start = AfterLineFeedsForward(Text(), start, 1);
    }
    indexed_ = true;
}

void LineList::ForgetFrom(std::int32_t line) {
    count_ = line;
    if (indexed_) starts_.resize(static_cast<std::size_t>(line));
    if (lastFound_.line > line) lastFound_ = {0, 0};
}

}  // namespace mzb::linefile
