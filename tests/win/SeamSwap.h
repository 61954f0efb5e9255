// Puts a fake into one seam for the length of a scope and the real entry back after.
#pragma once

template <class TEntry> class TSeamSwap {
public:
    TSeamSwap(TEntry& Slot, TEntry Fake) : Slot(Slot), Saved(Slot) { Slot = Fake; }
    ~TSeamSwap() { Slot = Saved; }
    TSeamSwap(const TSeamSwap&) = delete;
    TSeamSwap& operator=(const TSeamSwap&) = delete;

private:
    TEntry& Slot;
    TEntry Saved;
};
