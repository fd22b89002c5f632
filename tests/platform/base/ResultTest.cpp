// Result<T>: the value or the reason, and the programmer error of reading a value that is not there.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/base/Result.h"

namespace platform {
namespace {

Result<int> ParseDigit(char c) {
  if (c < '0' || c > '9') return Fail(std::string("'") + c + "': not a digit");
  return c - '0';
}

Result<void> CheckDigit(char c) {
  Result<int> digit = ParseDigit(c);
  // The two Result types differ, so the failure is taken out and rewrapped; the reason travels up
  // unchanged.
  if (!digit) return digit.AsFailure();
  return {};
}

class AssertThrows : public ::testing::Test {
 protected:
  // A failed assertion becomes an exception the test can catch. SetAssertHandler returns the
  // handler it replaces, which the destructor puts back for the other tests.
  AssertThrows() : previous_(SetAssertHandler([](const std::string& m) { throw std::logic_error(m); })) {}
  ~AssertThrows() override { SetAssertHandler(previous_); }
  AssertHandler previous_;
};

TEST(ResultTest, HoldsTheValueOrTheReason) {
  struct Case {
    char input;
    bool ok;
    int value;
    const char* error;
  };
  for (const Case& c :
       {Case{'7', true, 7, ""}, Case{'0', true, 0, ""}, Case{'x', false, -1, "'x': not a digit"}}) {
    Result<int> r = ParseDigit(c.input);
    EXPECT_EQ(r.Ok(), c.ok) << c.input;
    EXPECT_EQ(static_cast<bool>(r), c.ok) << c.input;
    EXPECT_EQ(r.Error(), c.error) << c.input;
    // For 'x' the expected -1 is the fallback passed in here, while '0' shows that a value of zero
    // still counts as a success.
    EXPECT_EQ(r.ValueOr(-1), c.value) << c.input;
  }
}

TEST(ResultTest, VoidResultPassesTheFailureUp) {
  EXPECT_TRUE(CheckDigit('4').Ok());
  Result<void> bad = CheckDigit('?');
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.Error(), "'?': not a digit");
}

TEST(ResultTest, AFailureWithoutAReasonStillSaysItFailed) {
  Result<int> r = Fail("");
  EXPECT_FALSE(r);
  // An empty reason is replaced by some text, so a caller that tests Error() for emptiness does
  // not take the failure for a success.
  EXPECT_FALSE(r.Error().empty());
  Result<void> v = Fail("");
  EXPECT_FALSE(v.Error().empty());
}

TEST(ResultTest, MoveOnlyValuesComeOutByMove) {
  Result<std::unique_ptr<int>> r = std::make_unique<int>(5);
  ASSERT_TRUE(r);
  EXPECT_EQ(**r, 5);
  // Value() has to be called on an rvalue here, because a unique_ptr can be moved out but not
  // copied.
  std::unique_ptr<int> taken = std::move(r).Value();
  EXPECT_EQ(*taken, 5);
}

TEST(ResultTest, ValueOfAStringResultIsNotMistakenForAnError) {
  // The value has the same type as a reason, so only Fail may make a failure out of a string.
  Result<std::string> r = std::string("car.glb");
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "car.glb");
  EXPECT_EQ(r->size(), 7u);
  EXPECT_TRUE(r.Error().empty());
}

TEST_F(AssertThrows, ReadingTheValueOfAFailureIsAProgrammerError) {
  Result<int> r = ParseDigit('x');
  try {
    (void)r.Value();
    // Reached only if Value() returns instead of asserting.
    FAIL() << "no assertion";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("'x': not a digit"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace platform
