#include "refhost/files/lines.h"

namespace mzb::refhost {

namespace {

// Where the line that starts at `start` ends, and how long its end is.
struct Cut {
    std::size_t at;
    std::size_t length;
};

Cut NextCut(std::string_view text, std::size_t start, LineEnds ends) {
    if (ends == LineEnds::CrLf) {
        const std::size_t at = text.find("\r\n", start);
        return at == std::string_view::npos ? Cut{text.size(), 0} : Cut{at, 2};
    }
    const std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
        const bool cutAfterCr = text.size() > start && text.back() == '\r';
        return cutAfterCr ? Cut{text.size() - 1, 1} : Cut{text.size(), 0};
    }
    return lf > start && text[lf - 1] == '\r' ? Cut{lf - 1, 2} : Cut{lf, 1};
}

}  // namespace

std::vector<Line> SplitLines(std::string_view text, LineEnds ends) {
    std::vector<Line> lines;
    std::size_t start = 0;
    // Every line takes at least one byte, so the text's length bounds the loop.
    while (start < text.size()) {
        const Cut cut = NextCut(text, start, ends);
        lines.push_back({text.substr(start, cut.at - start), text.substr(cut.at, cut.length)});
        start = cut.at + cut.length;
    }
    return lines;
}

}  // namespace mzb::refhost
