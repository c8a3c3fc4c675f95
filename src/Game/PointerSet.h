// A set of pointers for leaving repeats out of a query's result in one pass:
// open addressing with linear probing, kept at most half full. Queries make
// one on the stack; small ones never touch the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PointerSet {
public:
    PointerSet() = default;
    PointerSet(const PointerSet&) = delete;
    PointerSet& operator=(const PointerSet&) = delete;

    // True when p (not null) was not in the set yet; it is then added.
    bool insert(const void* p)
    {
        if (2 * (count + 1) > capacity) {
            grow();
        }
        if (place(p)) {
            ++count;
            return true;
        }
        return false;
    }

    bool contains(const void* p) const
    {
        for (size_t i = slotOf(p); table[i]; i = (i + 1) & (capacity - 1)) {
            if (table[i] == p) {
                return true;
            }
        }
        return false;
    }

private:
    static constexpr size_t inlineSlots = 64;  // a crowd's neighbours fit without the heap

    const void* inlineTable[inlineSlots] = {};
    std::vector<const void*> heapTable;
    const void** table = inlineTable;
    size_t capacity = inlineSlots;  // a power of two
    size_t count = 0;

    size_t slotOf(const void* p) const
    {
        const uint64_t key = reinterpret_cast<uintptr_t>(p);
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (capacity - 1);
    }

    // Puts p in its slot unless it is there already.
    bool place(const void* p)
    {
        size_t i = slotOf(p);
        while (table[i]) {
            if (table[i] == p) {
                return false;
            }
            i = (i + 1) & (capacity - 1);
        }
        table[i] = p;
        return true;
    }

    void grow()
    {
        std::vector<const void*> old(table, table + capacity);
        capacity *= 2;
        heapTable.assign(capacity, nullptr);
        table = heapTable.data();
        for (const void* p : old) {
            if (p) {
                place(p);
            }
        }
    }
};
