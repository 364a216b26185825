#pragma once
// The object table of a metafile player: a created object takes the lowest free slot, as GDI
// hands them out, so the recorded indexes are the ones a player will use.

#include <cstdint>
#include <vector>

namespace curvix {

class ObjectSlots {
public:
    // firstSlot is 1 for EMF, whose index 0 stands for the metafile itself, and 0 for WMF.
    explicit ObjectSlots(std::uint32_t firstSlot) : first(firstSlot) {}

    std::uint32_t Acquire() {
        std::uint32_t slot = 0;
        while (slot < used.size() && used[slot]) {
            ++slot;
        }
        if (slot == used.size()) {
            used.push_back(false);
        }
        used[slot] = true;
        ++alive;
        peakAlive = alive > peakAlive ? alive : peakAlive;
        return slot + first;
    }

    void Release(std::uint32_t slot) {
        used[slot - first] = false;
        --alive;
    }

    // Most objects that were alive at the same time.
    std::uint32_t PeakAlive() const { return peakAlive; }
    // Slots ever handed out: the size of the table a player must allocate.
    std::uint32_t SlotsUsed() const { return static_cast<std::uint32_t>(used.size()); }

private:
    std::uint32_t first;
    std::vector<bool> used;
    std::uint32_t alive = 0;
    std::uint32_t peakAlive = 0;
};

} // namespace curvix
