// Keeps freed memory, filled with a pattern, while a test watches: touching a destroyed object then reads
// nonsense (and soon crashes) instead of the values it last held.
#pragma once

class TFreedMemoryWatch {
public:
    TFreedMemoryWatch();
    ~TFreedMemoryWatch();
    TFreedMemoryWatch(const TFreedMemoryWatch&) = delete;
    TFreedMemoryWatch& operator=(const TFreedMemoryWatch&) = delete;
};
