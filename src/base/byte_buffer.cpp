#include "base/byte_buffer.h"

#include <utility>

namespace mzb::detail {

namespace {

struct Block {
    char* data = nullptr;
    std::size_t size = 0;
};

// The module enters on one thread at a time (as its instance table needs);
// the blocks are the process's until it ends or the module is unloaded.
struct Keeper {
    Block kept;  // let go, for the next
    Block lent;  // taken from `kept`, whose true size the owner does not know
    ~Keeper() { ::operator delete(kept.data); }
};

Keeper TheKeeper;

}  // namespace

char* TakeLargeBlock(std::size_t size) {
    if (TheKeeper.lent.data == nullptr && TheKeeper.kept.size >= size) {
        TheKeeper.lent = std::exchange(TheKeeper.kept, Block{});
        return TheKeeper.lent.data;
    }
    return static_cast<char*>(::operator new(size));
}

// The larger of the kept block and this one stays.
void GiveBackLargeBlock(char* block, std::size_t size) noexcept {
    if (block == TheKeeper.lent.data) size = std::exchange(TheKeeper.lent, Block{}).size;
    Block given{block, size};
    if (size > TheKeeper.kept.size && size <= kLargestKeptBlock) std::swap(given, TheKeeper.kept);
    ::operator delete(given.data);
}

}  // namespace mzb::detail
