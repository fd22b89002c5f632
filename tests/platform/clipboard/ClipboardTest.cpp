// The clipboard without a display, and which clipboard the engine hands out.
#include <gtest/gtest.h>

#include <memory>

#include "platform/clipboard/Clipboard.h"
#include "platform/core/Engine.h"
#include "support/RecordingClipboard.h"

namespace platform {
namespace {

TEST(DesktopClipboardTest, WithoutADisplayKeepsTheTextInMemory) {
  DesktopClipboard clipboard;
  EXPECT_EQ(clipboard.GetText(), "");
  // The check mark takes several bytes in UTF-8, so this also covers text beyond ASCII.
  EXPECT_TRUE(clipboard.SetText("Join my room: 4711 ✓"));
  EXPECT_EQ(clipboard.GetText(), "Join my room: 4711 ✓");
  // An empty text is a valid one: it is accepted and replaces the old text.
  EXPECT_TRUE(clipboard.SetText(""));
  EXPECT_EQ(clipboard.GetText(), "");
}

TEST(DesktopClipboardTest, ATextHoldingANulIsRefusedAndTheOldTextStays) {
  DesktopClipboard clipboard;
  ASSERT_TRUE(clipboard.SetText("kept"));
  // The length has to be given: built from the literal alone, the string would end at the NUL and
  // hold just "cut".
  EXPECT_FALSE(clipboard.SetText(std::string("cut\0off", 7)));
  EXPECT_EQ(clipboard.GetText(), "kept");
}

TEST(ClipboardCurrentTest, IsTheProvidedClipboard) {
  Engine engine;
  auto provided = std::make_unique<test::RecordingClipboard>();
  // Taken before the move, which leaves `provided` empty; the engine owns the clipboard from then
  // on.
  test::RecordingClipboard* raw = provided.get();
  engine.Provide<Clipboard>(std::move(provided));
  EXPECT_EQ(&Clipboard::Current(), raw);
  Clipboard::Current().SetText("hello");
  EXPECT_EQ(raw->writes, (std::vector<std::string>{"hello"}));
}

TEST(ClipboardCurrentTest, WithoutOneProvidedMakesOneDesktopClipboardPerEngine) {
  Engine engine;
  Clipboard& first = Clipboard::Current();
  EXPECT_NE(dynamic_cast<DesktopClipboard*>(&first), nullptr);
  first.SetText("copied");
  // The same object comes back on the second call, which is why the copied text is still there.
  EXPECT_EQ(&Clipboard::Current(), &first);
  EXPECT_EQ(Clipboard::Current().GetText(), "copied");
}

}  // namespace
}  // namespace platform
