// The elementary functions the signal chain uses, as one policy type: the engine's own inline
// routines, identical on every platform. The chain's formulas take the policy as a template
// argument, so that a reference built on the standard library can run the very same formulas.
#pragma once

#include "engine/arctangent.h"
#include "engine/hyperbolic_tangent.h"
#include "engine/sin_cos.h"

namespace amberlow::engine {

struct OwnMaths {
    static SinCos sinCos(double angleRadians) { return engine::sinCos(angleRadians); }
    // For one double or for a pair of them.
    template <class V> static V atan(V x) { return arctangent(x); }
    template <class V> static V tanh(V x) { return hyperbolicTangent(x); }
};

} // namespace amberlow::engine
