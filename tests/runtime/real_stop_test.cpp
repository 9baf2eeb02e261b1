/*
 * Runs the Real operations that stop the program on a fault, and checks the ProgramStop they
 * throw. The error number must be 200 for division by zero and 205 for overflow, and the location
 * must be the line of the call. Results without a fault, underflow included, must come back as
 * plain values.
 */
#include <gtest/gtest.h>

#include "runtime/code_location.h"
#include "runtime/program_stop.h"
#include "runtime/real.h"
#include "runtime/source_location.h"
#include "support/real_bits.h"

namespace {

using real_bits::hexOf;
using real_bits::largestReal;

// Just the segment is kept, since it stands for the file; the line arrives in the offset and
// differs for each call.
const std::uint16_t thisFile = codeLocationOf(std::source_location::current()).segment;

// Each call stands on the line given beside it: the stop must name that line.
struct FaultingCall {
  const char* what;
  Real (*call)();
  unsigned line;
  int exitCode;
};

TEST(RealStop, AFaultStopsTheRunWithItsErrorAtTheCallingLine) {
  // Keep each row on one line: if the lambda's call and __LINE__ were on different lines, the
  // offset check would fail.
  const FaultingCall calls[] = {
      {"1 / 0", [] { return realDivide(integerToReal(1), Real{}); }, __LINE__, 200},
      {"0 / 0", [] { return realDivide(Real{}, Real{}); }, __LINE__, 200},
      {"10^38 * 10", [] { return realMultiply(real_bits::realNear(1e38), integerToReal(10)); }, __LINE__, 205},
      {"largest / 0.5", [] { return realDivide(largestReal(), real_bits::powerOfTwo(-1)); }, __LINE__, 205},
      {"largest + largest", [] { return realAdd(largestReal(), largestReal()); }, __LINE__, 205},
      {"largest - -largest", [] { return realSubtract(largestReal(), largestReal(true)); }, __LINE__, 205},
  };
  for (const auto& c : calls) {
    try {
      const Real result = c.call();
      ADD_FAILURE() << c.what << " gave " << hexOf(result) << " instead of stopping";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.exitCode, c.exitCode) << c.what;
      // An ASSERT, because the next two checks dereference the optional; a stop without a location
      // ends the test here.
      ASSERT_TRUE(stop.runtimeErrorAt.has_value()) << c.what;
      EXPECT_EQ(stop.runtimeErrorAt->segment, thisFile) << c.what;
      EXPECT_EQ(stop.runtimeErrorAt->offset, c.line) << c.what;
    }
  }
}

TEST(RealStop, WithoutAFaultTheStoppingFormsGiveTheResult) {
  const Real two = integerToReal(2);
  const Real three = integerToReal(3);
  EXPECT_EQ(hexOf(realAdd(two, three)), hexOf(integerToReal(5)));
  EXPECT_EQ(hexOf(realSubtract(two, three)), hexOf(integerToReal(-1)));
  EXPECT_EQ(hexOf(realMultiply(two, three)), hexOf(integerToReal(6)));
  EXPECT_EQ(hexOf(realDivide(integerToReal(6), three)), hexOf(two));
  // Falling below the smallest value is no fault.
  EXPECT_EQ(hexOf(realMultiply(real_bits::smallestReal(), real_bits::smallestReal())),
            hexOf(Real{}));
}

}  // namespace
