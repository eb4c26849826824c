#pragma once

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

private:
    unsigned char* base_;
};

}  // namespace mzb
