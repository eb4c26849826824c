/*
 * Counts the line feeds of a text and checks whether its line ends are all CR LF, 32 or 16 bytes
 * at a time where the processor allows it. The block loops report the first position they left
 * undone, and the byte loops finish from there, so each position is judged once. For the CR LF
 * check a position is judged together with the byte before it, which is why those loops start at 1
 * and the first byte is scanned apart. Results gather in one LineEndScan passed along by
 * reference.
 */
#include "linefile/line_scan.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>

#include "base/cpu.h"

namespace mzb::linefile {

namespace {

// The plain forms, for processors without SSE2 and for the bytes that do not
// fill a 16-byte block.

void ScanBytes(std::string_view text, std::size_t from, LineEndScan& scan) {
    // A position fails when just one of the two holds: an LF without a CR before it, or another
    // byte behind a CR. A CR in the last place has no position after it and goes unnoticed here.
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

// The sum of absolute differences against zero adds each half's eight counters into a 64-bit lane.
// That is at most 8 * 255 = 2040, so the low 32 bits hold it whole.
__attribute__((target("sse2"))) std::size_t SumLanes(__m128i counts) {
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
           static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
}

// Unaligned on purpose: the scan loads at both `at` and `at - 1`. The caller sees to it that 16
// bytes are there.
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
        // With 40 bytes, (40 - 1) / 16 gives 2 blocks; `at` ends at 33 and the byte loop takes 33
        // to 39.
        const std::size_t blocks = std::min(kBlocksPerSum, (text.size() - at) / kBlock);
        __m128i counts = _mm_setzero_si128();
        for (std::size_t b = 0; b < blocks; ++b, at += kBlock) {
            const __m128i lineFeed = _mm_cmpeq_epi8(Load(text, at), lineFeeds);
            const __m128i afterCr = _mm_cmpeq_epi8(Load(text, at - 1), carriageReturns);
            // Gathered over all blocks and tested once at the end, since the count needs the full
            // pass anyway.
            mismatch = _mm_or_si128(mismatch, _mm_xor_si128(lineFeed, afterCr));
            counts = _mm_sub_epi8(counts, lineFeed);  // a match is -1
        }
        scan.lineFeeds += SumLanes(counts);
    }
    if (_mm_movemask_epi8(mismatch) != 0) scan.allCrLf = false;
    return at;
}

// The same in blocks of 32 bytes.
constexpr std::size_t kWideBlock = 32;

__attribute__((target("avx2"))) std::size_t SumWideLanes(__m256i counts) {
    const __m256i sums = _mm256_sad_epu8(counts, _mm256_setzero_si256());
    const __m128i halves = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return static_cast<std::size_t>(_mm_cvtsi128_si32(halves)) +
           static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
}

__attribute__((target("avx2"))) __m256i LoadWide(std::string_view text, std::size_t at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + at));
}

__attribute__((target("avx2"))) std::size_t ScanWideBlocks(std::string_view text, LineEndScan& scan) {
    const __m256i lineFeeds = _mm256_set1_epi8('\n');
    const __m256i carriageReturns = _mm256_set1_epi8('\r');
    __m256i mismatch = _mm256_setzero_si256();
    std::size_t at = 1;
    while (at + kWideBlock <= text.size()) {
        const std::size_t blocks = std::min(kBlocksPerSum, (text.size() - at) / kWideBlock);
        __m256i counts = _mm256_setzero_si256();
        for (std::size_t b = 0; b < blocks; ++b, at += kWideBlock) {
            const __m256i lineFeed = _mm256_cmpeq_epi8(LoadWide(text, at), lineFeeds);
            const __m256i afterCr = _mm256_cmpeq_epi8(LoadWide(text, at - 1), carriageReturns);
            mismatch = _mm256_or_si256(mismatch, _mm256_xor_si256(lineFeed, afterCr));
            counts = _mm256_sub_epi8(counts, lineFeed);
        }
        scan.lineFeeds += SumWideLanes(counts);
    }
    if (_mm256_movemask_epi8(mismatch) != 0) scan.allCrLf = false;
    return at;
}

// Starts at 0, as counting needs no byte before. 4096 bytes are 256 blocks: one round of 255, then
// one of 1.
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
    if (HasAvx2()) return ScanLineEnds(text, ScanWay::Avx2);
    return ScanLineEnds(text, HasSse2() ? ScanWay::Sse2 : ScanWay::Bytes);
}

// `way` must be one the processor has; it is not checked here.
LineEndScan ScanLineEnds(std::string_view text, ScanWay way) {
    LineEndScan scan;
    if (text.empty()) return scan;
    ScanBytes(text.substr(0, 1), 0, scan);
    std::size_t rest = 1;
    if (way == ScanWay::Avx2) rest = ScanWideBlocks(text, scan);
    if (way == ScanWay::Sse2) rest = ScanBlocks(text, scan);
    // Gets the whole text, not just the tail, so that a CR ending the last block still meets an LF
    // at `rest`.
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
