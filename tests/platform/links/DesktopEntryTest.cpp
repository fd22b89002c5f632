// Reading a desktop entry's launch command so that no shell ever sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/links/DesktopEntry.h"

namespace platform {
namespace {

using Args = std::vector<std::string>;

// An accepted value has at least a program name, so an empty list is free to stand for refusal. An
// empty quoted argument still counts: chat "" gives two arguments, the second of them empty.
struct ExecCase {
  const char* exec;
  Args args;  // empty: refused
};

class SplitExecTest : public ::testing::TestWithParam<ExecCase> {};

TEST_P(SplitExecTest, GivesTheArgumentsOrRefuses) {
  const ExecCase& c = GetParam();
  Result<Args> args = DesktopEntry::SplitExec(c.exec);
  if (c.args.empty()) {
    // gtest evaluates the streamed values only when the expectation fails, so the argument count
    // is read only from a result that exists.
    EXPECT_FALSE(args.Ok()) << c.exec << " gave " << args->size() << " arguments";
    EXPECT_FALSE(args.Error().empty());
  } else {
    // ASSERT rather than EXPECT: the next line dereferences the result, which holds arguments only
    // when it is Ok.
    ASSERT_TRUE(args.Ok()) << c.exec << ": " << args.Error();
    EXPECT_EQ(*args, c.args) << c.exec;
  }
}

// A field code is dropped and leaves the text around it, so --file=%f becomes --file=, while an
// argument that was nothing but a code vanishes. %% is one literal percent sign, and an unknown or
// unfinished code refuses the value. Inside double quotes ; | & are plain text, though unquoted
// they refuse it. A backslash there may stand before a quote, dollar, backtick or backslash, but
// not before a letter. %U alone is refused because no program remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitExecTest,
    ::testing::Values(ExecCase{"chat", {"chat"}}, ExecCase{"chat %U", {"chat"}},
                      ExecCase{"/usr/bin/chat  --new-window\t%u", {"/usr/bin/chat", "--new-window"}},
                      ExecCase{"\"/opt/My Chat/chat\" --x", {"/opt/My Chat/chat", "--x"}},
                      ExecCase{R"(chat "say \"hi\" \$HOME \`x\` \\")", {"chat", R"(say "hi" $HOME `x` \)"}},
                      ExecCase{"chat 100%%", {"chat", "100%"}},
                      ExecCase{"chat --file=%f", {"chat", "--file="}}, ExecCase{"chat %i %c %k", {"chat"}},
                      ExecCase{"chat \"\"", {"chat", ""}}, ExecCase{"chat \"a;b|c&d\"", {"chat", "a;b|c&d"}},
                      // Refused: what only a shell would make sense of, or a broken value.
                      ExecCase{"chat; reboot", {}}, ExecCase{"chat $(id)", {}}, ExecCase{"chat `id`", {}},
                      ExecCase{"chat 'quoted'", {}}, ExecCase{"chat > /tmp/out", {}},
                      ExecCase{"chat | tee", {}}, ExecCase{"chat && x", {}}, ExecCase{"chat ~/x", {}},
                      ExecCase{"chat *", {}}, ExecCase{"chat \"open", {}}, ExecCase{"chat \"\\a\"", {}},
                      ExecCase{"chat %z", {}}, ExecCase{"chat %", {}}, ExecCase{"", {}}, ExecCase{"   ", {}},
                      ExecCase{"%U", {}}));

// One whole entry file as text. The name is shown in failure messages and also becomes the test's
// name, so two cases must still differ once their punctuation is replaced.
struct EntryCase {
  const char* name;
  const char* text;
  Args command;  // empty: refused
};

class DesktopEntryCommandTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(DesktopEntryCommandTest, ReadsTheDesktopEntryGroupsExec) {
  const EntryCase& c = GetParam();
  Result<Args> command = DesktopEntry::Command(c.text);
  if (c.command.empty()) {
    EXPECT_FALSE(command.Ok()) << c.name;
  } else {
    ASSERT_TRUE(command.Ok()) << c.name << ": " << command.Error();
    EXPECT_EQ(*command, c.command) << c.name;
  }
}

// The escape case passes through two rounds. Its text holds four backslashes between a and b;
// reading the entry's value halves them to two, and splitting the quoted argument halves them
// again to one. The \s turns into a space in the first round, so it separates chat from --x. The
// ELF literal is written in two pieces because E is a hex digit and would otherwise be taken into
// the \x7f escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopEntryCommandTest,
    ::testing::Values(
        EntryCase{"plain", "[Desktop Entry]\nType=Application\nName=Chat\nExec=chat %U\n", {"chat"}},
        EntryCase{"comments, blanks and CRLF",
                  "# chat\r\n\r\n[Desktop Entry]\r\nType = Application\r\nExec = chat --x\r\n",
                  {"chat", "--x"}},
        EntryCase{"other groups' Exec is not the app's",
                  "[Desktop Action New]\nExec=rm -f x\n[Desktop Entry]\nType=Application\nExec=chat\n",
                  {"chat"}},
        EntryCase{
            "the first Exec counts", "[Desktop Entry]\nType=Application\nExec=chat\nExec=other\n", {"chat"}},
        EntryCase{"value escapes come first",
                  "[Desktop Entry]\nType=Application\nExec=chat\\s--x \"a\\\\\\\\b\"\n",
                  {"chat", "--x", "a\\b"}},
        EntryCase{"no Type", "[Desktop Entry]\nExec=chat\n", {}},
        EntryCase{"a link entry", "[Desktop Entry]\nType=Link\nURL=https://example.org\n", {}},
        EntryCase{"hidden", "[Desktop Entry]\nType=Application\nHidden=true\nExec=chat\n", {}},
        EntryCase{"no Exec", "[Desktop Entry]\nType=Application\nDBusActivatable=true\n", {}},
        EntryCase{"an Exec for a shell", "[Desktop Entry]\nType=Application\nExec=sh -c 'chat; id'\n", {}},
        EntryCase{"not a desktop entry at all",
                  "\x7f"
                  "ELF\x02\x01",
                  {}}),
    [](const auto& info) {
      std::string name = info.param.name;
      // gtest accepts only letters, digits and underscores in a parameter name, so "a link entry"
      // becomes a_link_entry. The cast matters because isalnum is undefined for negative char
      // values.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

}  // namespace
}  // namespace platform
