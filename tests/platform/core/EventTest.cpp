/*
 * Pins down what an Event does when its callbacks change or fail while it is being invoked. An
 * invocation keeps to the callbacks present when it began, so additions, removals and Clear show
 * from the next one on. The id from Add is the handle for removal, and an exception leaves Invoke
 * at once, skipping the callbacks behind it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace platform {
namespace {

TEST(EventTest, CallsCallbacksInTheOrderAdded) {
  Event<int, const std::string&> event;
  std::vector<std::string> seen;
  event += [&](int n, const std::string& s) { seen.push_back(s + std::to_string(n)); };
  event.Add([&](int n, const std::string& s) { seen.push_back(std::to_string(n) + s); });
  event.Invoke(1, "a");
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "1a"}));
  EXPECT_EQ(event.Count(), 2);
}

TEST(EventTest, CallbackAddedDuringInvocationRunsFromTheNextOne) {
  Event<> event;
  int added = 0;
  event += [&] { event += [&] { ++added; }; };
  event.Invoke();
  EXPECT_EQ(added, 0);
  // This call runs the inner callback added last time and also adds another, which has to wait its
  // turn, so added is 1 and not 2.
  event.Invoke();
  EXPECT_EQ(added, 1);
}

TEST(EventTest, CallbackRemovedDuringInvocationStillRunsThatTime) {
  Event<> event;
  int second = 0;
  int secondId = 0;
  // Captures secondId by reference, because the id is known only after the next line has run.
  event += [&] { event.Remove(secondId); };
  secondId = event.Add([&] { ++second; });
  event.Invoke();
  EXPECT_EQ(second, 1);
  event.Invoke();
  EXPECT_EQ(second, 1);
  EXPECT_EQ(event.Count(), 1);
}

TEST(EventTest, SelfRemovalAndClearDuringInvocationAreSafe) {
  Event<> event;
  int calls = 0;
  int id = 0;
  id = event.Add([&] {
    ++calls;
    event.Remove(id);  // destroys nothing the running invocation still uses
  });
  event += [&] { event.Clear(); };
  event += [&] { ++calls; };
  event.Invoke();
  // One call comes from the callback that removes itself and one from the last, which still runs
  // after Clear. The next Invoke finds no callbacks, so the count stays at 2.
  EXPECT_EQ(calls, 2);
  event.Invoke();
  EXPECT_EQ(calls, 2);
}

TEST(EventTest, RemoveOfAnUnknownIdReportsFalse) {
  Event<> event;
  EXPECT_FALSE(event.Remove(3));
  const int id = event.Add([] {});
  EXPECT_TRUE(event -= id);
  EXPECT_FALSE(event -= id);
}

TEST(EventTest, ExceptionStopsTheInvocationAndReachesTheCaller) {
  Event<> event;
  bool after = false;
  event += [] { throw std::runtime_error("listener failed"); };
  event += [&] { after = true; };
  EXPECT_THROW(event.Invoke(), std::runtime_error);
  EXPECT_FALSE(after);
}

}  // namespace
}  // namespace platform
