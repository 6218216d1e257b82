// Two doubles in the two lanes of one SSE2 register, four in one AVX register (GCC's vector
// extension): every operation acts on each lane as the same scalar operation would, rounded the
// same way.
#pragma once

namespace amberlow::engine {

typedef double DoublePair __attribute__((vector_size(16)));
// Four doubles in one AVX register.
typedef double DoubleQuad __attribute__((vector_size(32)));

} // namespace amberlow::engine
