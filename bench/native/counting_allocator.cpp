/*
 * Replaces the global operator new and delete with malloc and free that keep a running count of
 * allocations, live bytes and peak bytes.
 */
#include "counting_allocator.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace mzb::bench {

HeapCounters& Heap() {
    static HeapCounters counters;
    return counters;
}

void ResetHeapPeak() { Heap().peakBytes = Heap().liveBytes; }

}  // namespace mzb::bench

namespace {

void* Allocate(std::size_t size) {
    // malloc(0) may return null, which the next check would take for a failure.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    mzb::bench::HeapCounters& heap = mzb::bench::Heap();
    ++heap.allocations;
    // Counted by usable size, which can exceed the request, because Release has only the block to
    // ask and must subtract the same figure.
    heap.liveBytes += malloc_usable_size(block);
    if (heap.liveBytes > heap.peakBytes) heap.peakBytes = heap.liveBytes;
    return block;
}

void Release(void* block) noexcept {
    if (block == nullptr) return;
    mzb::bench::Heap().liveBytes -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
