#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "LibFoundation/XmlCore/MathVector.h"

using Kestrava::TMathVector;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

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
        {{0, 0, 5, 0, 7, 0}, {5, 5, 5, 5, 7, 7}},
        {{0, 0}, {0, 0}},
        {{3}, {3}},
        {{}, {}},
        {{-0.0, 2, -0.0}, {2, 2, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kestrava::fillZeroGaps(c.input), c.expected);
    }
    // A NaN is not zero: it is kept and carried.
    const TMathVector withNaN = Kestrava::fillZeroGaps(TMathVector{NaN, 0.0});
    EXPECT_TRUE(std::isnan(withNaN[0]));
    EXPECT_TRUE(std::isnan(withNaN[1]));
}
