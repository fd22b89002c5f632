// Swappable services: an interface the app provides, a test double in its place, and the
// programmer errors around them (never provided, replaced while in use).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {

using Strings = std::vector<std::string>;

// The shape of every outside facility: an interface, a real implementation, a double.
class Greeter {
 public:
  virtual ~Greeter() = default;
  virtual std::string Greet(const std::string& who) = 0;
};

class DesktopGreeter final : public Greeter {
 public:
  // The list is borrowed and may be null, in which case the destructor records nothing. It must
  // outlive the greeter, because the destructor still writes to it.
  explicit DesktopGreeter(Strings* events = nullptr) : events_(events) {}
  ~DesktopGreeter() override {
    if (events_) events_->push_back("~DesktopGreeter");
  }
  std::string Greet(const std::string& who) override { return "hello " + who; }

 private:
  Strings* events_;
};

class RecordingGreeter final : public Greeter {
 public:
  std::string Greet(const std::string& who) override {
    greeted.push_back(who);
    return "double";
  }
  // Names in call order. A test reads them through a reference it kept when it handed the double
  // to the engine.
  Strings greeted;
};

// A game-side class that reaches the facility only through the engine.
std::string WelcomePlayer(const std::string& name) { return Service<Greeter>().Greet(name); }

class ProvideTest : public ::testing::Test {
 protected:
  // The handler throws, so a failed platform assertion unwinds out of the call under test and can
  // be examined as text. The handler it replaces is kept for the destructor to put back, which
  // keeps the change from reaching later tests.
  ProvideTest() : previous_(SetAssertHandler([](const std::string& m) { throw std::logic_error(m); })) {}
  ~ProvideTest() override { SetAssertHandler(previous_); }

  // The assertion text of `fn`, or "" if it did not assert.
  template <class F>
  static std::string AssertionOf(F&& fn) {
    // Only std::logic_error is caught, the type the fixture's handler throws. Any other exception
    // passes through and fails the test.
    try {
      fn();
    } catch (const std::logic_error& e) {
      return e.what();
    }
    return "";
  }

  AssertHandler previous_;
};

TEST_F(ProvideTest, TheProvidedImplementationIsTheService) {
  Engine engine;
  auto provided = std::make_unique<DesktopGreeter>();
  // Taken before the move, which leaves `provided` empty. Moving a unique_ptr does not move the
  // object, so the address can be compared afterwards.
  Greeter* raw = provided.get();
  engine.Provide<Greeter>(std::move(provided));
  EXPECT_EQ(&Service<Greeter>(), raw);
  EXPECT_EQ(FindService<Greeter>(), raw);
  EXPECT_EQ(WelcomePlayer("Sam"), "hello Sam");
}

TEST_F(ProvideTest, ATestDoubleSwappedInReceivesTheCalls) {
  Engine engine;
  auto fake = std::make_unique<RecordingGreeter>();
  // The engine owns the double after Provide, so this reference is good only while the engine
  // lives and the double is not replaced.
  RecordingGreeter& recorder = *fake;
  engine.Provide<Greeter>(std::move(fake));
  EXPECT_EQ(WelcomePlayer("Ana"), "double");
  EXPECT_EQ(WelcomePlayer("Li"), "double");
  EXPECT_EQ(recorder.greeted, (Strings{"Ana", "Li"}));
}

TEST_F(ProvideTest, ASecondProvideBeforeUseReplacesTheFirstAndSaysSo) {
  // Declared before the engine, so it is destroyed after it and any greeter the engine still holds
  // can write to it.
  Strings events;
  Engine engine;
  engine.Provide<Greeter>(std::make_unique<DesktopGreeter>(&events));
  // Capturing starts after the first Provide, so the message checked below can only come from the
  // second.
  LogCapture capture;
  engine.Provide<Greeter>(std::make_unique<RecordingGreeter>());
  EXPECT_EQ(events, Strings{"~DesktopGreeter"}) << "the replaced implementation is destroyed at once";
  EXPECT_TRUE(
      capture.Contains(LogLevel::Info,
                       "Provide<platform::(anonymous namespace)::Greeter>: replaces the implementation "
                       "provided earlier"))
      << ::testing::PrintToString(capture.Lines());
  EXPECT_EQ(WelcomePlayer("x"), "double");
}

TEST_F(ProvideTest, ProvidingAfterFirstUseIsAProgrammerError) {
  Engine engine;
  engine.Provide<Greeter>(std::make_unique<DesktopGreeter>());
  // This lookup is the first use. From here on Provide asserts, because replacing the greeter
  // would leave `held` dangling.
  Greeter& held = Service<Greeter>();
  const std::string text =
      AssertionOf([&] { engine.Provide<Greeter>(std::make_unique<RecordingGreeter>()); });
  EXPECT_NE(text.find("in use already; provide it before its first use"), std::string::npos) << text;
  EXPECT_EQ(held.Greet("still"), "hello still") << "the held reference stays valid";
}

TEST_F(ProvideTest, AnInterfaceNeverProvidedIsAProgrammerErrorThatNamesIt) {
  Engine engine;
  // FindService answers null for a missing service, while Service, reached through WelcomePlayer
  // below, asserts.
  EXPECT_EQ(FindService<Greeter>(), nullptr);
  const std::string text = AssertionOf([] { WelcomePlayer("nobody"); });
  EXPECT_NE(text.find("Greeter is an interface nobody provided; call Engine::Provide<"), std::string::npos)
      << text;
}

TEST_F(ProvideTest, ProvidingNothingIsAProgrammerError) {
  Engine engine;
  EXPECT_NE(AssertionOf([&] { engine.Provide<Greeter>(nullptr); }).find("no implementation given"),
            std::string::npos);
}

TEST_F(ProvideTest, WithoutAnEngineFindServiceIsNull) {
  // Holds because the other tests keep their engines in local variables, so none is left over from
  // an earlier case.
  EXPECT_FALSE(Engine::Exists());
  EXPECT_EQ(FindService<Greeter>(), nullptr);
}

TEST_F(ProvideTest, ProvidedAndCreatedServicesAreDestroyedNewestFirst) {
  // Static because a member function of a local class cannot use the automatic variables of the
  // function around it. It therefore keeps its contents if the test is repeated in one process,
  // hence the clear.
  static Strings events;
  events.clear();
  struct Made {
    ~Made() { events.push_back("~Made"); }
  };
  {
    Engine engine;
    engine.Provide<Greeter>(std::make_unique<DesktopGreeter>(&events));
    // Nobody provided Made, so the engine creates it here, after the greeter was provided. Newest
    // first then means "~Made" before "~DesktopGreeter".
    Service<Made>();
    EXPECT_TRUE(events.empty());
  }
  EXPECT_EQ(events, (Strings{"~Made", "~DesktopGreeter"}));
}

TEST_F(ProvideTest, EachEngineHasItsOwnServices) {
  {
    // The inner scope closes the first engine before the second is built, so the two are not alive
    // together.
    Engine engine;
    engine.Provide<Greeter>(std::make_unique<RecordingGreeter>());
    WelcomePlayer("one");
  }
  Engine engine;
  EXPECT_EQ(FindService<Greeter>(), nullptr) << "a provided service dies with its engine";
  engine.Provide<Greeter>(std::make_unique<RecordingGreeter>());
  // The downcast holds because this engine was given a RecordingGreeter just above. An empty list
  // shows that "one" went to the first engine's double.
  EXPECT_TRUE(static_cast<RecordingGreeter&>(Service<Greeter>()).greeted.empty());
}

}  // namespace
}  // namespace platform
