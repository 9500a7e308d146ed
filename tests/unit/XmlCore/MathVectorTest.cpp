#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

#include "DoubleBits.h"
#include "LibFoundation/XmlCore/MathVector.h"

using Kestrava::TMathVector;

using KestravaTest::bitsOf;
using KestravaTest::fromBits;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// Entries that IEEE arithmetic treats apart: signed zeros, infinities, the largest finite
// value, a NaN with a payload and each sign, and plain numbers.
const std::vector<double>& specialEntries() {
    static const std::vector<double> entries{1.5,
                                             -0.0,
                                             0.0,
                                             INF,
                                             -INF,
                                             std::numeric_limits<double>::max(),
                                             fromBits(UINT64_C(0x7ff8000000000123)),
                                             -3.25,
                                             fromBits(UINT64_C(0xfff8000000000456)),
                                             7.0,
                                             1e-300};
    return entries;
}

TMathVector entriesOf(std::size_t n, std::size_t shift) {
    TMathVector v(n);
    for (std::size_t i = 0; i < n; ++i) {
        v[i] = specialEntries()[(i + shift) % specialEntries().size()];
    }
    return v;
}

struct SizeErrorCase {
    const char* name;
    std::function<void(TMathVector&, const TMathVector&)> operation;
    const char* text;
};

}  // namespace

TEST(MathVector, ElementWiseArithmetic) {
    TMathVector a{1.0, 2.0, 3.0};
    const TMathVector b{4.0, 5.0, 6.0};
    EXPECT_EQ(a - b, (TMathVector{-3.0, -3.0, -3.0}));
    EXPECT_EQ(a * b, (TMathVector{4.0, 10.0, 18.0}));
    EXPECT_EQ(b / a, (TMathVector{4.0, 2.5, 2.0}));
    EXPECT_EQ(6.0 / a, (TMathVector{6.0, 3.0, 2.0}));
    a += b;
    EXPECT_EQ(a, (TMathVector{5.0, 7.0, 9.0}));
    a -= b;
    a *= b;
    EXPECT_EQ(a, (TMathVector{4.0, 10.0, 18.0}));
    a /= b;
    EXPECT_EQ(a, (TMathVector{1.0, 2.0, 3.0}));
}

TEST(MathVector, OperandsOfDifferentLengthsFailBeforeAnythingChanges) {
    const SizeErrorCase cases[] = {
        {"+=", [](TMathVector& a, const TMathVector& b) { a += b; }, "size mismatch in operator +="},
        {"-=", [](TMathVector& a, const TMathVector& b) { a -= b; }, "size mismatch in operator -="},
        {"*=", [](TMathVector& a, const TMathVector& b) { a *= b; }, "size mismatch in operator *="},
        {"/=", [](TMathVector& a, const TMathVector& b) { a /= b; }, "size mismatch in operator /="},
        {"-", [](TMathVector& a, const TMathVector& b) { a - b; },
         "size mismatch in operator- between TMathVector and TMathVector."},
        {"*", [](TMathVector& a, const TMathVector& b) { a* b; },
         "size mismatch in operator* between TMathVector and TMathVector."},
        {"/", [](TMathVector& a, const TMathVector& b) { a / b; },
         "size mismatch in operator/ between TMathVector and TMathVector."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMathVector left(11, 1.0);
        const TMathVector right(10, 2.0);
        try {
            c.operation(left, right);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
        EXPECT_EQ(left, TMathVector(11, 1.0));
    }
}

TEST(MathVector, NegationFlipsTheSignBitOnly) {
    const TMathVector negated = -TMathVector{0.0, 1.0, NaN};
    EXPECT_EQ(negated[0], 0.0);
    EXPECT_TRUE(std::signbit(negated[0]));
    EXPECT_EQ(negated[1], -1.0);
    EXPECT_TRUE(std::isnan(negated[2]));
    EXPECT_TRUE(std::signbit(negated[2]));
}

TEST(MathVector, DivisionByZeroFollowsIeee) {
    const TMathVector q = TMathVector{1.0, 0.0} / TMathVector{0.0, 0.0};
    EXPECT_EQ(q[0], INF);
    EXPECT_TRUE(std::isnan(q[1]));
    EXPECT_TRUE(Kestrava::isNonFinite(q[0]));
    EXPECT_TRUE(Kestrava::isNonFinite(q[1]));
    EXPECT_TRUE(Kestrava::isNonFinite(-INF));
    EXPECT_FALSE(Kestrava::isNonFinite(std::numeric_limits<double>::max()));
    EXPECT_FALSE(Kestrava::isNonFinite(0.0));
}

TEST(MathVector, FillZeroGaps) {
    struct Case {
        TMathVector input;
        TMathVector expected;
    };
    const Case cases[] = {
        {{0, 0, 5, 0, 7, 0}, {5, 5, 5, 5, 7, 7}}, {{0, 0}, {0, 0}}, {{3}, {3}}, {{}, {}}, {{-0.0, 2, -0.0}, {2, 2, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kestrava::fillZeroGaps(c.input), c.expected);
    }
    // A NaN is not zero: it is kept and carried.
    const TMathVector withNaN = Kestrava::fillZeroGaps(TMathVector{NaN, 0.0});
    EXPECT_TRUE(std::isnan(withNaN[0]));
    EXPECT_TRUE(std::isnan(withNaN[1]));
}

// The in-place operators work several entries to a step; each entry must still be the one IEEE
// operation on its two operands (a NaN operand passed on with its sign and payload, the default
// NaN of inf - inf, the signs of zeros), whatever the length and the leftover entries. The
// expected bits come from one scalar operation per entry on volatile operands.
TEST(MathVector, InPlaceOperatorsGiveEachEntrysOwnIeeeResultAtEveryLength) {
    struct Operation {
        const char* name;
        std::function<void(TMathVector&, const TMathVector&)> inPlace;
        std::function<double(double, double)> scalar;
    };
    const Operation operations[] = {
        {"+=", [](TMathVector& a, const TMathVector& b) { a += b; }, [](double x, double y) { return x + y; }},
        {"-=", [](TMathVector& a, const TMathVector& b) { a -= b; }, [](double x, double y) { return x - y; }},
        {"*=", [](TMathVector& a, const TMathVector& b) { a *= b; }, [](double x, double y) { return x * y; }},
        {"/=", [](TMathVector& a, const TMathVector& b) { a /= b; }, [](double x, double y) { return x / y; }},
    };
    for (const Operation& operation : operations) {
        for (const std::size_t n : {0u, 1u, 7u, 8u, 9u, 16u, 23u, 40u}) {
            // Shifted by one, so that no entry meets a NaN on both sides.
            const TMathVector left = entriesOf(n, 0);
            const TMathVector right = entriesOf(n, 1);
            TMathVector result = left;
            operation.inPlace(result, right);
            ASSERT_EQ(result.size(), n);
            for (std::size_t i = 0; i < n; ++i) {
                SCOPED_TRACE(std::string(operation.name) + " length " + std::to_string(n) + " entry " +
                             std::to_string(i));
                volatile double x = left[i];
                volatile double y = right[i];
                EXPECT_EQ(bitsOf(result[i]), bitsOf(operation.scalar(x, y)));
            }
        }
    }
    // A vector combined with itself.
    TMathVector twice = entriesOf(17, 0);
    twice += twice;
    for (std::size_t i = 0; i < twice.size(); ++i) {
        volatile double x = entriesOf(17, 0)[i];
        EXPECT_EQ(bitsOf(twice[i]), bitsOf(x + x)) << i;
    }
}

// Both forms of the element-wise kernels (the baseline one, and the one the operators use, the
// AVX2 form on a processor that has it): each entry the one IEEE operation of its operands at
// every length, and the two forms alike bit for bit on every pair of entries, NaNs on both sides
// included (which NaN an operation passes on depends on the order of its operands: the forms
// must keep the same order).
TEST(MathVector, BothFormsOfTheEntryKernelsGiveTheSameBitsAsOneScalarOperation) {
    using Kestrava::MathVectorDetail::TEntryKernels;
    struct Kernel {
        const char* name;
        TEntryKernels::TKernel TEntryKernels::*form;
        std::function<double(double, double)> scalar;
    };
    const Kernel kernels[] = {
        {"add", &TEntryKernels::add, [](double x, double y) { return x + y; }},
        {"subtract", &TEntryKernels::subtract, [](double x, double y) { return x - y; }},
        {"multiply", &TEntryKernels::multiply, [](double x, double y) { return x * y; }},
        {"divide", &TEntryKernels::divide, [](double x, double y) { return x / y; }},
        {"copy", &TEntryKernels::copy, [](double, double y) { return y; }},
    };
    const TEntryKernels* const forms[] = {&Kestrava::MathVectorDetail::baselineEntryKernels(),
                                          &Kestrava::MathVectorDetail::activeEntryKernels()};
    const std::size_t count = specialEntries().size();
    for (const Kernel& kernel : kernels) {
        for (const std::size_t n : {0u, 1u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 40u, 41u}) {
            // Every shift pairs each entry with every other one, itself included, over the shifts.
            for (std::size_t shift = 0; shift < count; ++shift) {
                const TMathVector left = entriesOf(n, 0);
                const TMathVector right = entriesOf(n, shift);
                TMathVector results[2] = {left, left};
                for (int f = 0; f < 2; ++f) {
                    (forms[f]->*kernel.form)(results[f].data(), right.data(), n);
                }
                for (std::size_t i = 0; i < n; ++i) {
                    SCOPED_TRACE(std::string(kernel.name) + " length " + std::to_string(n) + " shift " +
                                 std::to_string(shift) + " entry " + std::to_string(i));
                    EXPECT_EQ(bitsOf(results[1][i]), bitsOf(results[0][i]));
                    if (!(std::isnan(left[i]) && std::isnan(right[i]))) {
                        volatile double x = left[i];
                        volatile double y = right[i];
                        EXPECT_EQ(bitsOf(results[0][i]), bitsOf(kernel.scalar(x, y)));
                    }
                }
            }
        }
    }
}

// A copy into a vector of the same length copies every entry's bits into the storage it has; other
// lengths take the other's length; a copy of itself changes nothing.
TEST(MathVector, CopyAssignmentKeepsTheStorageOfTheSameLengthAndEveryEntrysBits) {
    for (const std::size_t n : {1u, 9u, 40u}) {
        SCOPED_TRACE(n);
        const TMathVector source = entriesOf(n, 3);
        TMathVector target(n, 2.0);
        const double* const storage = target.data();
        target = source;
        EXPECT_EQ(target.data(), storage);
        ASSERT_EQ(target.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(bitsOf(target[i]), bitsOf(source[i])) << i;
        }
    }
    TMathVector longer(12, 1.0);
    longer = entriesOf(5, 0);
    ASSERT_EQ(longer.size(), 5u);
    EXPECT_EQ(bitsOf(longer[1]), bitsOf(-0.0));
    TMathVector shorter(3, 1.0);
    shorter = entriesOf(20, 0);
    ASSERT_EQ(shorter.size(), 20u);
    EXPECT_EQ(bitsOf(shorter[19]), bitsOf(entriesOf(20, 0)[19]));
    TMathVector emptied(4, 1.0);
    emptied = TMathVector();
    EXPECT_TRUE(emptied.empty());

    TMathVector self = entriesOf(9, 0);
    const TMathVector& alias = self;
    self = alias;
    ASSERT_EQ(self.size(), 9u);
    EXPECT_EQ(bitsOf(self[6]), UINT64_C(0x7ff8000000000123));

    TMathVector moved = entriesOf(9, 0);
    const double* const movedStorage = moved.data();
    TMathVector into;
    into = std::move(moved);
    EXPECT_EQ(into.data(), movedStorage);  // a move still hands the storage over
}

// The entries are added one after another: with 1e16 first, each 1.0 is lost to rounding
// (1e16 + 1 lies halfway between 1e16 and 1e16 + 2, and rounds to the even 1e16) until -1e16
// brings the total back to 0, and the last three count: 3. Grouped otherwise (the four 1.0
// added together first, for one) the sum would be 7.
TEST(MathVector, SumAddsTheEntriesInOrder) {
    EXPECT_EQ((TMathVector{1e16, 1.0, 1.0, 1.0, 1.0, -1e16, 1.0, 1.0, 1.0}.sum()), 3.0);
    EXPECT_EQ((TMathVector{1e16, 1.0, 1.0, 1.0, -1e16}.sum()), 0.0);
    EXPECT_EQ(TMathVector().sum(), 0.0);
    EXPECT_TRUE(std::isnan(TMathVector{1.0, 2.0, 3.0, 4.0, 5.0, NaN, 7.0}.sum()));
}
