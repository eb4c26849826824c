#include "linefile/line_scan.h"

#include <emmintrin.h>

#include <algorithm>

#include "base/cpu.h"

namespace mzb::linefile {

namespace {

// The plain forms, for processors without SSE2 and for the bytes that do not
// fill a 16-byte block.

void ScanBytes(std::string_view text, std::size_t from, LineEndScan& scan) {
    for (std::size_t i = from; i < text.size(); ++i) {
        const bool lineFeed = text[i] == '\n';
        const bool afterCr = i > 0 && text[i - 1] == '\r';
        if (lineFeed != afterCr) scan.allCrLf = false;
        if (lineFeed) ++scan.lineFeeds;
    }
}

std::size_t CountBytes(std::string_view text, std::size_t from) {
    return static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), '\n'));
}

// Per byte lane a counter that holds up to 255 before it is summed.
constexpr std::size_t kBlocksPerSum = 255;
constexpr std::size_t kBlock = 16;

__attribute__((target("sse2"))) std::size_t SumLanes(__m128i counts) {
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
           static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
}

__attribute__((target("sse2"))) __m128i Load(std::string_view text, std::size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
}

// Blocks from position 1 on: each compared with the block one byte before it.
__attribute__((target("sse2"))) std::size_t ScanBlocks(std::string_view text, LineEndScan& scan) {
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    const __m128i carriageReturns = _mm_set1_epi8('\r');
    __m128i mismatch = _mm_setzero_si128();
    std::size_t at = 1;
    while (at + kBlock <= text.size()) {
        const std::size_t blocks = std::min(kBlocksPerSum, (text.size() - at) / kBlock);
        __m128i counts = _mm_setzero_si128();
        for (std::size_t b = 0; b < blocks; ++b, at += kBlock) {
            const __m128i lineFeed = _mm_cmpeq_epi8(Load(text, at), lineFeeds);
            const __m128i afterCr = _mm_cmpeq_epi8(Load(text, at - 1), carriageReturns);
            mismatch = _mm_or_si128(mismatch, _mm_xor_si128(lineFeed, afterCr));
            counts = _mm_sub_epi8(counts, lineFeed);  // a match is -1
        }
        scan.lineFeeds += SumLanes(counts);
    }
    if (_mm_movemask_epi8(mismatch) != 0) scan.allCrLf = false;
    return at;
}

__attribute__((target("sse2"))) std::size_t CountBlocks(std::string_view text, std::size_t& count) {
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    std::size_t at = 0;
    while (at + kBlock <= text.size()) {
        const std::size_t blocks = std::min(kBlocksPerSum, (text.size() - at) / kBlock);
        __m128i counts = _mm_setzero_si128();
        for (std::size_t b = 0; b < blocks; ++b, at += kBlock) {
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(Load(text, at), lineFeeds));
        }
        count += SumLanes(counts);
    }
    return at;
}

}  // namespace

LineEndScan ScanLineEnds(std::string_view text) {
    LineEndScan scan;
    if (text.empty()) return scan;
    ScanBytes(text.substr(0, 1), 0, scan);
    const std::size_t rest = HasSse2() ? ScanBlocks(text, scan) : 1;
    ScanBytes(text, rest, scan);
    if (text.back() == '\r') scan.allCrLf = false;  // a CR with nothing behind it
    return scan;
}

std::size_t CountLineFeeds(std::string_view text) {
    std::size_t count = 0;
    const std::size_t rest = HasSse2() ? CountBlocks(text, count) : 0;
    return count + CountBytes(text, rest);
}

}  // namespace mzb::linefile
