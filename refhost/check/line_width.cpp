/*
 * Breaks a line at blanks so that it fits the width. Whole puts a control byte on each side of a
 * text; Pieces cuts only at blanks outside such a pair, and Wrapped lays the pieces out and
 * removes the marks. Widths count UTF-8 characters without marks, so they are right before and
 * after that removal.
 */
#include "refhost/check/line_width.h"

namespace mzb::check {

namespace {

constexpr char kWholeBegins = '\x01';
constexpr char kWholeEnds = '\x02';

bool IsMark(char c) { return c == kWholeBegins || c == kWholeEnds; }

// UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte "ü" has width
// 1.
bool StartsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80 && !IsMark(c); }

// A piece of a line between the places where it may break: its text with
// the marks, and whether blanks stood before it.
struct Piece {
    std::string text;
    std::size_t blanksBefore = 0;
};

// The marks stay in the pieces. Blanks at the end of the text belong to no piece and are dropped.
std::vector<Piece> Pieces(std::string_view text) {
    std::vector<Piece> pieces;
    std::size_t blanks = 0;
    int whole = 0;
    bool inPiece = false;
    for (char c : text) {
        if (c == kWholeBegins) ++whole;
        if (c == kWholeEnds && whole > 0) --whole;
        if (c == ' ' && whole == 0) {
            inPiece = false;
            ++blanks;
            continue;
        }
        if (!inPiece) {
            pieces.push_back({std::string(), blanks});
            blanks = 0;
            inPiece = true;
        }
        pieces.back().text += c;
    }
    return pieces;
}

std::string WithoutMarks(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (!IsMark(c)) out += c;
    }
    return out;
}

// Where the lines after the first begin.
std::size_t ContinuationOf(std::size_t indentation, const std::vector<Piece>& pieces) {
    std::size_t column = indentation;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // With indentation 2, "expected:  value" gives 2 + 9 + 2 = 13, the column where "value"
        // begins.
        if (i > 0 && pieces[i].blanksBefore >= 2) return column + pieces[i].blanksBefore;
        column += (i > 0 ? pieces[i].blanksBefore : 0) + Width(pieces[i].text);
    }
    return indentation == 0 ? 0 : indentation + 2;
}

}  // namespace

std::string Whole(std::string_view utf8) { return kWholeBegins + std::string(utf8) + kWholeEnds; }

std::size_t Width(std::string_view utf8) {
    std::size_t width = 0;
    for (char c : utf8) width += StartsCharacter(c) ? 1 : 0;
    return width;
}

std::vector<std::string> Wrapped(std::string_view line, std::size_t continuation) {
    const std::size_t indentation =
        line.find_first_not_of(' ') == std::string_view::npos ? 0 : line.find_first_not_of(' ');
    const std::vector<Piece> pieces = Pieces(line.substr(indentation));
    if (pieces.empty()) return {WithoutMarks(line)};
    if (continuation == std::string_view::npos) continuation = ContinuationOf(indentation, pieces);
    // A continuation column beyond 59 would leave fewer than 20 of the 79 columns, so the line's
    // own indentation is used instead.
    if (continuation + 20 > kLineWidth) continuation = indentation;
    std::vector<std::string> lines = {std::string(indentation, ' ')};
    std::size_t width = indentation;
    bool empty = true;  // nothing but the indentation on the line yet
    for (const Piece& piece : pieces) {
        const std::size_t pieceWidth = Width(piece.text);
        // A line that is still empty is never broken, so a piece wider than the line stands alone.
        // The blanks at a break are left out.
        if (!empty && width + piece.blanksBefore + pieceWidth > kLineWidth) {
            lines.push_back(std::string(continuation, ' '));
            width = continuation;
            empty = true;
        }
        if (!empty) {
            lines.back() += std::string(piece.blanksBefore, ' ');
            width += piece.blanksBefore;
        }
        lines.back() += WithoutMarks(piece.text);
        width += pieceWidth;
        empty = false;
    }
    return lines;
}

}  // namespace mzb::check
