#include "FreedMemoryWatch.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

bool Watching = false;

// No state bit that would make a destroyed component look "being destroyed" or "loading" is set in this
// pattern, and as a pointer it points nowhere a 32-bit process can read.
constexpr unsigned char FreedPattern = 0xA2;

void Release(void* Block) noexcept {
    if (!Block)
        return;
    if (Watching) {
        std::memset(Block, FreedPattern, _msize(Block));
        return; // kept, so that nothing else comes to live there while the test looks
    }
    std::free(Block);
}

} // namespace

TFreedMemoryWatch::TFreedMemoryWatch() {
    Watching = true;
}

TFreedMemoryWatch::~TFreedMemoryWatch() {
    Watching = false;
}

void* operator new(std::size_t Size) {
    if (void* Block = std::malloc(Size ? Size : 1))
        return Block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t Size) {
    return ::operator new(Size);
}

void operator delete(void* Block) noexcept {
    Release(Block);
}

void operator delete[](void* Block) noexcept {
    Release(Block);
}

void operator delete(void* Block, std::size_t) noexcept {
    Release(Block);
}

void operator delete[](void* Block, std::size_t) noexcept {
    Release(Block);
}
