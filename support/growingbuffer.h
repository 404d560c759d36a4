#pragma once
// Room for a text read whole, in fresh memory (AllocateForWriting): reserved
// once for the size it is expected to have, doubled only when the text turns
// out longer.

#include "support/memoryhint.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace lanterna {

class GrowingBuffer {
public:
    char* data() const { return bytes_.get(); }
    std::size_t capacity() const { return capacity_; }

    // Room for at least `capacity` bytes; what the buffer held is dropped.
    void reserve(std::size_t capacity)
    {
        if (capacity <= capacity_)
            return;
        // Left uninitialised: the read fills it.
        bytes_ = AllocateForWriting(capacity);
        capacity_ = capacity;
    }

    // Twice the room, keeping the first `kept` bytes.
    void grow(std::size_t kept)
    {
        const WritableBuffer old = std::move(bytes_);
        const std::size_t capacity = std::max<std::size_t>(capacity_ * 2, 1);
        bytes_ = AllocateForWriting(capacity);
        capacity_ = capacity;
        std::memcpy(bytes_.get(), old.get(), kept);
    }

private:
    WritableBuffer bytes_;
    std::size_t capacity_ = 0;
};

} // namespace lanterna
