// The fuzzer's input as a stream of small fields. Reading past the end gives zeros, so every input
// drives a target to its end, however short.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace amberlow::fuzz {

class FuzzBytes {
public:
    explicit FuzzBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool empty() const { return bytes_.empty(); }
    std::size_t remaining() const { return bytes_.size(); }

    // A trivially copyable value from the next sizeof(T) bytes, in the machine's byte order.
    template <typename T> T take() {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char raw[sizeof(T)] = {};
        const std::size_t n = std::min(sizeof(T), bytes_.size());
        if (n > 0) {
            std::memcpy(raw, bytes_.data(), n);
        }
        bytes_ = bytes_.subspan(n);
        T value;
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }

    // A value in [0, count); 0 when count is 0.
    std::size_t choose(std::size_t count) { return count == 0 ? 0 : take<std::uint8_t>() % count; }

    // Up to n bytes, fewer at the end of the input.
    std::span<const std::uint8_t> takeBytes(std::size_t n) {
        const auto taken = bytes_.first(std::min(n, bytes_.size()));
        bytes_ = bytes_.subspan(taken.size());
        return taken;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

} // namespace amberlow::fuzz
