// The engine's own sine and cosine, arctangent and hyperbolic tangent against the standard
// library: dense sweeps over their domains, the sine and cosine within 1 ulp of the library's
// long double result rounded to double, the arctangent and hyperbolic tangent within 3e-14, and
// the special values (zeros, subnormals, infinities, NaN) as the library gives them. The pair
// forms equal the scalar forms to the bit.
#include "engine/double_pair.h"
#include "engine/own_maths.h"
#include "tests/engine/same_bits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace amberlow::engine;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMinNormal = std::numeric_limits<double>::min();
constexpr double kTrueMin = std::numeric_limits<double>::denorm_min();

std::int64_t orderedBits(double x) {
    std::int64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b < 0 ? INT64_MIN - b : b;
}

// Units in the last place between two finite doubles.
std::int64_t ulps(double a, double b) {
    const std::int64_t d = orderedBits(a) - orderedBits(b);
    return d < 0 ? -d : d;
}

// Logarithmically spaced magnitudes from `from` to `to`, both signs, plus the powers of two and
// their neighbours in between, where the breakpoints and the ranges meet.
std::vector<double> sweep(double from, double to, int points) {
    std::vector<double> xs;
    const double step = std::exp((std::log(to) - std::log(from)) / points);
    for (double x = from; x <= to; x *= step) {
        xs.push_back(x);
        xs.push_back(-x);
    }
    for (double p = from; p <= to; p *= 2.0) {
        for (double x : {std::nextafter(p, 0.0), p, std::nextafter(p, kInf)}) {
            xs.push_back(x);
            xs.push_back(-x);
        }
    }
    return xs;
}

struct Function {
    const char* name;
    double (*own)(double);
    DoublePair (*ownPair)(DoublePair);
    double (*library)(double);
    long double (*libraryLong)(long double);
    double from, to;
};

// What the chain can afford: 3e-14 relative, some thirty thousandth of what a 64-bit render may
// differ by.
constexpr double kFunctionBound = 3e-14;

const Function kFunctions[] = {
    {"atan", [](double x) { return arctangent(x); }, [](DoublePair x) { return arctangent(x); },
     [](double x) { return std::atan(x); }, [](long double x) { return std::atan(x); }, 1e-300,
     1e300},
    {"tanh", [](double x) { return hyperbolicTangent(x); },
     [](DoublePair x) { return hyperbolicTangent(x); }, [](double x) { return std::tanh(x); },
     [](long double x) { return std::tanh(x); }, 1e-300, 40.0},
};

class OwnFunction : public testing::TestWithParam<Function> {};

TEST_P(OwnFunction, StaysWithinItsBoundOverItsDomain) {
    const Function& f = GetParam();
    for (double x : sweep(f.from, f.to, 400000)) {
        const long double exact = f.libraryLong(x);
        ASSERT_LE(std::fabs(static_cast<double>((f.own(x) - exact) / exact)), kFunctionBound)
            << f.name << "(" << x << ")";
    }
}

TEST_P(OwnFunction, GivesTheSpecialValuesAsTheLibraryDoes) {
    const Function& f = GetParam();
    for (double x : {0.0, -0.0, kTrueMin, -kTrueMin, 3 * kTrueMin, kMinNormal, -kMinNormal,
                     std::nextafter(kMinNormal, 0.0), kInf, -kInf,
                     std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()}) {
        EXPECT_TRUE(sameBitsOrNaN(f.own(x), f.library(x))) << f.name << "(" << x << ")";
    }
    EXPECT_TRUE(std::isnan(f.own(std::nan(""))));
    EXPECT_TRUE(std::isnan(f.own(-std::nan(""))));
}

TEST_P(OwnFunction, PairEqualsTheScalarInEachLane) {
    const Function& f = GetParam();
    const std::vector<double> xs = sweep(1e-6, 1e6, 2000);
    std::vector<double> all(xs);
    all.insert(all.end(), {0.0, -0.0, kTrueMin, kInf, -kInf, std::nan("")});
    // Neighbours fall mostly in the same range, sometimes in different ones or with other signs.
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        for (std::size_t j : {i + 1, (i * 7919) % all.size()}) {
            const DoublePair pair = f.ownPair(DoublePair{all[i], all[j]});
            ASSERT_TRUE(sameBitsOrNaN(pair[0], f.own(all[i]))) << f.name << "(" << all[i] << ")";
            ASSERT_TRUE(sameBitsOrNaN(pair[1], f.own(all[j]))) << f.name << "(" << all[j] << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engine, OwnFunction, testing::ValuesIn(kFunctions),
                         [](const testing::TestParamInfo<Function>& info) {
                             return std::string(info.param.name);
                         });

TEST(OwnSinCos, StaysWithinOneUlpOfTheLibraryOverTheSeriesRange) {
    long cosineDiffers = 0;
    long points = 0;
    for (double w : sweep(1e-300, kSinCosSeriesLimitRadians, 400000)) {
        const SinCos sc = sinCos(w);
        ASSERT_LE(ulps(sc.sin, std::sin(w)), 1) << w;
        ASSERT_LE(ulps(sc.cos, std::cos(w)), 1) << w;
        ASSERT_LE(ulps(sc.sin, static_cast<double>(std::sin(static_cast<long double>(w)))), 1);
        ASSERT_LE(ulps(sc.cos, static_cast<double>(std::cos(static_cast<long double>(w)))), 1);
        cosineDiffers += sc.cos != std::cos(w);
        ++points;
    }
    // The envelope's slow cut-offs hang on the cosine's last bit: it is rounded like the
    // library's nearly everywhere.
    EXPECT_LT(cosineDiffers, points / 1000);
}

TEST(OwnSinCos, LeavesOtherAnglesAndSpecialValuesToTheLibrary) {
    for (double w : {0.0, -0.0, kTrueMin, -kTrueMin, 0.2500001, -1.0, 3.0, 1e300, kInf, -kInf}) {
        const SinCos sc = sinCos(w);
        EXPECT_TRUE(sameBitsOrNaN(sc.sin, std::sin(w))) << w;
        EXPECT_TRUE(sameBitsOrNaN(sc.cos, std::cos(w))) << w;
    }
    EXPECT_TRUE(std::isnan(sinCos(std::nan("")).sin));
    EXPECT_TRUE(std::isnan(sinCos(std::nan("")).cos));
}

TEST(OwnSinCos, PairEqualsTheScalarInEachLane) {
    const std::vector<double> ws = sweep(1e-9, kSinCosSeriesLimitRadians, 3000);
    for (std::size_t i = 0; i + 1 < ws.size(); i += 2) {
        const double a = std::fabs(ws[i]);
        const double b = std::fabs(ws[(i * 7919) % ws.size()]);
        const SinCosOf<DoublePair> pair = sinCosSeries(DoublePair{a, b});
        ASSERT_TRUE(sameBitsOrNaN(pair.sin[0], sinCos(a).sin) &&
                    sameBitsOrNaN(pair.cos[0], sinCos(a).cos));
        ASSERT_TRUE(sameBitsOrNaN(pair.sin[1], sinCos(b).sin) &&
                    sameBitsOrNaN(pair.cos[1], sinCos(b).cos));
    }
}

} // namespace
