// Two doubles in the two lanes of one SSE2 register (GCC's vector extension): every operation
// acts on each lane as the same scalar operation would, rounded the same way.
#pragma once

#include <cstdint>

namespace amberlow::engine {

typedef double DoublePair __attribute__((vector_size(16)));
typedef std::int64_t BitsPair __attribute__((vector_size(16)));

inline constexpr std::int64_t kSignBit = INT64_MIN;

// |x| of each lane, and each lane of magnitude with the sign of the same lane of sign.
inline DoublePair magnitude(DoublePair x) {
    return reinterpret_cast<DoublePair>(reinterpret_cast<BitsPair>(x) & ~kSignBit);
}
inline DoublePair withSign(DoublePair magnitude, DoublePair sign) {
    return reinterpret_cast<DoublePair>((reinterpret_cast<BitsPair>(magnitude) & ~kSignBit) |
                                        (reinterpret_cast<BitsPair>(sign) & kSignBit));
}

} // namespace amberlow::engine
