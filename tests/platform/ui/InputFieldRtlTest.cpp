// Typing right-to-left and mixed text: the field stores the reading order and draws the
// shaped display order; editing, limits and clicks work on the reading order.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/text/CaretMap.h"
#include "platform/text/RtlShaper.h"
#include "platform/text/Utf8.h"
#include "platform/ui/UiDriver.h"

namespace platform::ui::test {
namespace {

class InputFieldRtlTest : public UiTest {
 protected:
  InputFieldRtlTest() {
    field = UiFactory::CreateInputField(*root, "Chat", "Say something", 0);
    At(field, {200, 200}, {600, 64});
  }
  // What the text widget must show while the logical text is edited.
  static std::string Shaped(const std::string& logical) { return RtlShaper::Shape(logical, true, false); }
  static bool ValidUtf8(const std::string& s) {
    const std::u32string chars = Utf8::Decode(s);
    return Utf8::Encode(chars) == s && chars.find(U'\uFFFD') == std::u32string::npos;
  }
  void Keys(UiKey key, int times) {
    for (int i = 0; i < times; ++i) Events().KeyDown(key);
  }
  InputField* field = nullptr;
};

TEST_F(InputFieldRtlTest, DrawsWhatIsBeingTypedShapedAndKeepsTheReadingOrder) {
  for (const char* typed : {"مرحبا Room 2", "سلام", "لك ab 12", "Room 2", "بِسْمِ"}) {
    field->text("");
    ASSERT_TRUE(UiDriver::Type("Chat", typed));
    EXPECT_EQ(field->text(), typed);
    EXPECT_EQ(field->textComponent->text(), Shaped(typed)) << typed;
    EXPECT_EQ(field->DisplayText(), Shaped(typed));
    EXPECT_FALSE(field->placeholder->Enabled());
    Events().KeyDown(UiKey::Submit);  // the edit ends: the text as stored
    EXPECT_EQ(field->textComponent->text(), typed);
  }
  UiDriver::Type("Chat", "");
  Events().KeyDown(UiKey::SelectAll);
  Events().KeyDown(UiKey::Backspace);
  EXPECT_TRUE(field->placeholder->Enabled());
  EXPECT_EQ(field->textComponent->text(), "");
}

TEST_F(InputFieldRtlTest, AnAlreadyShapedTextIsNotReorderedASecondTime) {
  // A submitted chat line or car text comes back shaped, in display order.
  const std::string shaped = RtlShaper::ShapeForArabic("مرحبا 12");
  field->text(shaped);
  UiDriver::Type("Chat", "");
  EXPECT_EQ(field->textComponent->text(), shaped);
}

TEST_F(InputFieldRtlTest, BackspaceAndDeleteRemoveOneCodePointInReadingOrder) {
  struct Case {
    const char* typed;
    UiKey key;
    int lefts;  // Left presses before the key: logical steps back from the end
    const char* left;
    int caret;
  };
  const std::vector<Case> cases = {
      {"مرحبا", UiKey::Backspace, 0, "مرحب", 4},
      {"مرحبا", UiKey::Backspace, 2, "مربا", 2},
      {"مرحبا", UiKey::Delete, 5, "رحبا", 0},
      {"سلام", UiKey::Backspace, 2, "سام", 1},  // the lam of lam-alef, the alef stays
      {"بِسْمِ", UiKey::Backspace, 0, "بِسْم", 5},   // the last vowel mark only
      {"مرحبا Room 2", UiKey::Backspace, 7, "مرحب Room 2", 4},
  };
  for (const Case& c : cases) {
    field->text("");
    UiDriver::Type("Chat", c.typed);
    Keys(UiKey::Left, c.lefts);
    Events().KeyDown(c.key);
    EXPECT_EQ(field->text(), c.left) << c.typed;
    EXPECT_TRUE(ValidUtf8(field->text()));
    EXPECT_EQ(field->CaretPosition(), c.caret) << c.typed;
    EXPECT_EQ(field->textComponent->text(), Shaped(c.left)) << c.typed;
    Events().KeyDown(UiKey::Back);
  }
}

TEST_F(InputFieldRtlTest, TheCharacterLimitCountsArabicCodePoints) {
  struct Case {
    int limit;
    const char* typed;
    const char* kept;
  };
  const std::vector<Case> cases = {
      {4, "مرحبا", "مرحب"},
      {3, "سلام", "سلا"},  // lam-alef is two code points drawn as one
      {5, "بِسْمِ", "بِسْم"},   // vowel marks count
      {7, "مرحبا Room", "مرحبا R"},
  };
  for (const Case& c : cases) {
    field->text("");
    field->characterLimit = c.limit;
    UiDriver::Type("Chat", c.typed);
    EXPECT_EQ(field->text(), c.kept) << c.typed;
    EXPECT_EQ(field->textComponent->text(), Shaped(c.kept)) << c.typed;
    Events().KeyDown(UiKey::Back);
  }
}

TEST_F(InputFieldRtlTest, ClicksPlaceTheCaretAtTheNearestVisualBoundary) {
  const std::string typed = "مرحبا Room 2";
  UiDriver::Type("Chat", typed);
  Service<UiSystem>().Build();
  const Text& text = *field->textComponent;
  const CaretMap carets(RtlShaper::ShapeMapped(Utf8::Decode(typed), true, false), text.Layout());
  int checked = 0;
  for (uint32_t i = 0; i <= carets.Length(); ++i) {
    const float x = carets.CaretPosition(i).x;
    bool shared = false;
    for (uint32_t j = 0; j <= carets.Length(); ++j)
      shared = shared || (j != i && std::abs(carets.CaretPosition(j).x - x) < 1.0f);
    if (shared) continue;
    const glm::vec2 at = text.LayoutOrigin() + carets.CaretPosition(i) + glm::vec2(0.5f, -5.0f);
    Events().PointerDown(kMousePointer, at);
    Events().PointerUp(kMousePointer, at);
    EXPECT_EQ(field->CaretPosition(), static_cast<int>(i));
    ++checked;
  }
  EXPECT_GE(checked, 10);
  // Right of the text: the start of the reading; left of it: before "Room".
  const glm::vec2 line = text.LayoutOrigin() + glm::vec2(0.0f, text.Layout().lines[0].baseline - 5.0f);
  for (const auto& [dx, index] : {std::pair{text.Layout().size.x + 20.0f, 0}, std::pair{-2.0f, 6}}) {
    Events().PointerDown(kMousePointer, line + glm::vec2(dx, 0.0f));
    Events().PointerUp(kMousePointer, line + glm::vec2(dx, 0.0f));
    EXPECT_EQ(field->CaretPosition(), index);
  }
  EXPECT_EQ(field->text(), typed);  // clicking changed nothing
}

TEST_F(InputFieldRtlTest, TheFirstTapFindsThePositionInTheTextAsItWasDrawn) {
  // A stored name drawn as it stands; the tap that starts the edit is matched against it,
  // not against the shaped form the edit then draws.
  field->text("مرحبا");
  Service<UiSystem>().Build();
  const Text& text = *field->textComponent;
  ASSERT_EQ(text.text(), "مرحبا");
  const glm::vec2 at = text.LayoutOrigin() + text.Layout().CaretPosition(2) + glm::vec2(0.5f, -5.0f);
  Events().PointerDown(kMousePointer, at);
  Events().PointerUp(kMousePointer, at);
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(field->CaretPosition(), 2);
  EXPECT_EQ(text.text(), Shaped("مرحبا"));
}

}  // namespace
}  // namespace platform::ui::test
