#pragma once

#include <cstring>

#include "base/extended.h"

namespace mzb {

// A host-owned run of 80-bit values, 10 bytes apart, with no alignment
// promised. The host tells no length; callers use the fixed indexes of the
// layout only.
class ValueArray {
public:
    explicit ValueArray(void* base) : base_(static_cast<unsigned char*>(base)) {}

    Extended Get(int index) const { return LoadExtended(base_ + kExtendedSize * index); }
    void Set(int index, Extended value) const { StoreExtended(base_ + kExtendedSize * index, value); }
    // Copies an entry of another array bit for bit, as an x87 load and store would.
    void Copy(int index, const ValueArray& source, int sourceIndex) const {
        std::memcpy(base_ + kExtendedSize * index, source.base_ + kExtendedSize * sourceIndex, kExtendedSize);
    }
    // The 10 bytes of an entry, for checks that keep off the x87 unit.
    const unsigned char* Bits(int index) const { return base_ + kExtendedSize * index; }
    // Writes the 10 bytes into an entry, as Set of the value they hold does.
    void SetBits(int index, const unsigned char* bits) const {
        std::memcpy(base_ + kExtendedSize * index, bits, kExtendedSize);
    }
    // An entry rounded to a signed 32-bit integer; the range error when it does not fit.
    std::int32_t RoundedToInt32(int index) const {
        return RoundBytesToInt32OrRangeError(base_ + kExtendedSize * index);
    }
    // An entry plus a whole addend, rounded to a signed 32-bit integer, as
    // RoundSumToInt32OrRangeError(Get(index), addend).
    std::int32_t RoundedSumToInt32(int index, std::int32_t addend) const {
        return RoundBytesSumToInt32OrRangeError(base_ + kExtendedSize * index, addend);
    }

private:
    unsigned char* base_;
};

}  // namespace mzb
