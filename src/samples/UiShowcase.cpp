/*
 * Builds a gallery of the interface: a settings panel with the common controls, a list of
 * greetings in sixteen languages and a chat with mixed writing directions. Build makes the canvas
 * and a content area, and each panel builder fills its panel in coordinates local to that panel.
 * Where the panels themselves go is decided by Arrange, which finds them by object name and runs
 * once at the end of Build and again when the screen changes shape. The controls act on nothing
 * but the widgets beside them.
 */
#include "samples/UiShowcase.h"

#include <array>
#include <string>

#include "platform/text/FontLibrary.h"
#include "platform/text/RtlShaper.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScreenShapeSwitch.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"

namespace samples {

using namespace platform;
using namespace platform::ui;
using ui::Image;

namespace {

// One row of the language panel; rightToLeft decides both whether the strings are shaped and
// whether the row is mirrored.
struct LanguageSample {
  const char* name;      // the language's own name
  const char* sentence;  // "Good morning, how are you today?"
  FontSlot font;
  bool rightToLeft;
};

// In the order of the game's language list.
const std::array<LanguageSample, 16> kLanguages = {{
    {"العربية", "صباح الخير، كيف حالك اليوم؟", FontSlot::Arabic, true},
    {"中文", "早上好，你今天好吗？", FontSlot::Chinese, false},
    {"Nederlands", "Goedemorgen, hoe gaat het vandaag?", FontSlot::Default, false},
    {"English", "Good morning, how are you today?", FontSlot::Default, false},
    {"Filipino", "Magandang umaga, kumusta ka ngayon?", FontSlot::Default, false},
    {"Français", "Bonjour, comment allez-vous aujourd'hui ?", FontSlot::Default, false},
    {"Deutsch", "Guten Morgen, wie geht es dir heute?", FontSlot::Default, false},
    {"हिन्दी", "सुप्रभात, आज आप कैसे हैं?", FontSlot::Hindi, false},
    {"Bahasa Indonesia", "Selamat pagi, apa kabar hari ini?", FontSlot::Default, false},
    {"Italiano", "Buongiorno, come stai oggi?", FontSlot::Default, false},
    {"日本語", "おはようございます、今日はお元気ですか？", FontSlot::Japan, false},
    {"Português", "Bom dia, como você está hoje?", FontSlot::Default, false},
    {"Русский", "Доброе утро, как у вас дела сегодня?", FontSlot::Russian, false},
    {"Español", "Buenos días, ¿cómo estás hoy?", FontSlot::Default, false},
    {"Türkçe", "Günaydın, bugün nasılsın?", FontSlot::Default, false},
    {"اردو", "صبح بخیر، آج آپ کیسے ہیں؟", FontSlot::Arabic, true},
}};

// A chat line has no font slot of its own: BuildChat derives shaping, font, bubble colour and
// alignment from rightToLeft.
struct ChatSample {
  const char* sender;
  const char* text;
  bool rightToLeft;
};

// The samples mix directions on purpose, including digits and Latin words inside an Arabic line.
const std::array<ChatSample, 9> kChat = {{
    {"Mia", "Ready when you are!", false},
    {"Omar", "الماء يرتفع، أسرع إلى الجسر!", true},
    {"Leo", "Level 3 in 45 s, new record", false},
    {"Ayesha", "پانی بڑھ رہا ہے، جلدی کرو", true},
    {"Kenji", "ロープを使って！", false},
    {"Omar", "المستوى 3: سجلت 120 نقطة في Free Play", true},
    {"Priya", "चलो, फिर से खेलें!", false},
    {"Mia", "Towing you to the finish", false},
    {"Sasha", "Отличная гонка!", false},
}};

// Looks up the current theme on every call instead of keeping a reference to it.
const UiTheme& Theme() { return UiTheme::Current(); }

// The coordinates given to Arrange are in these reference units, not in screen pixels.
constexpr glm::vec2 kLandscapeReference{1920.0f, 1080.0f};
// Narrower than the default portrait reference: two panels side by side above the third.
constexpr glm::vec2 kPortraitReference{1200.0f, 2133.0f};

// Places a widget by its top left corner within its parent. RectTransform::Place takes the size
// before the position, the reverse of the order used here. The object must already have a
// RectTransform, since the pointer is used unchecked.
void Place(Component* c, glm::vec2 topLeft, glm::vec2 size) {
  c->gameObject().GetComponent<RectTransform>()->Place({0.0f, 0.0f}, size, topLeft);
}

void Place(GameObject* g, glm::vec2 topLeft, glm::vec2 size) {
  g->GetComponent<RectTransform>()->Place({0.0f, 0.0f}, size, topLeft);
}

// Adds a bold panel title at the common left margin of 32; y is measured from the panel's top.
Text* Heading(GameObject& panel, const std::string& title, float y) {
  Text* text = UiFactory::CreateText(panel, "Heading", title, Theme().fontHeading);
  text->font(&FontLibrary::Shared().Slot(FontSlot::Default, FontWeight::Bold));
  Place(text, {32.0f, y}, {500.0f, 48.0f});
  return text;
}

// Adds a small muted label of fixed height 30, used above the control it describes.
Text* Caption(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 at,
              float width) {
  Text* caption = UiFactory::CreateText(parent, name, text, Theme().fontCaption);
  caption->color = Theme().textMuted;
  Place(caption, at, {width, 30.0f});
  return caption;
}

// Fills the settings panel. Arrange makes it 560 wide, so a margin of 32 on both sides leaves the
// 496 that full-width rows use.
void BuildControls(GameObject& root) {
  // The panel gets no position here: Arrange looks it up as "Controls", so the two names must stay
  // the same.
  Image* panel = UiFactory::CreatePanel(root, "Controls");
  GameObject& p = panel->gameObject();
  Heading(p, "Settings", 28.0f);

  Toggle* music = UiFactory::CreateToggle(p, "Music", "Music", true);
  Place(music, {32.0f, 96.0f}, {496.0f, 60.0f});
  Toggle* vibration = UiFactory::CreateToggle(p, "Vibration", "Vibration", false);
  Place(vibration, {32.0f, 160.0f}, {496.0f, 60.0f});

  Caption(p, "VolumeLabel", "Sound effects", {32.0f, 236.0f}, 300.0f);
  Slider* volume = UiFactory::CreateSlider(p, "Volume", 0.0f, 100.0f, 70.0f, true);
  Place(volume, {32.0f, 268.0f}, {400.0f, 48.0f});
  // The text starts at the slider's initial 70, because the handler below writes it only when the
  // value changes.
  Text* value = UiFactory::CreateText(p, "VolumeValue", "70", Theme().fontBody, TextAnchor::MiddleRight);
  Place(value, {440.0f, 268.0f}, {88.0f, 48.0f});
  // The handler keeps a bare pointer to the text, which works because the text and the slider live
  // under the same panel. The cast drops any fraction.
  volume->onValueChanged += [value](float v) { value->text(std::to_string(static_cast<int>(v))); };

  Caption(p, "QualityLabel", "Graphics quality", {32.0f, 336.0f}, 300.0f);
  Dropdown* quality = UiFactory::CreateDropdown(p, "Quality", {"Low", "Medium", "High", "Ultra"});
  Place(quality, {32.0f, 368.0f}, {496.0f, 64.0f});
  // Options count from zero, so 2 selects "High".
  quality->SetValueWithoutNotify(2);

  Caption(p, "NameLabel", "Player name", {32.0f, 452.0f}, 300.0f);
  InputField* name = UiFactory::CreateInputField(p, "PlayerName", "Type your name", 16);
  Place(name, {32.0f, 484.0f}, {496.0f, 64.0f});
  name->SetTextWithoutNotify("Rider 42");

  Caption(p, "PaintLabel", "Paint", {32.0f, 572.0f}, 300.0f);
  ColorPicker* picker = UiFactory::CreateColorPicker(p, "Paint");
  Place(picker, {32.0f, 604.0f}, {300.0f, 200.0f});
  picker->hueBarWidth = 32.0f;
  // Set before the swatch reads picker->Color() below, so both start with the same orange; later
  // changes reach the swatch through the handler.
  picker->SetColorWithoutNotify({0.95f, 0.45f, 0.1f, 1.0f});
  Image* swatch = UiFactory::CreateObject(p, "Swatch")->AddComponent<Image>();
  Place(swatch, {360.0f, 604.0f}, {168.0f, 200.0f});
  swatch->cornerRadius = Theme().radiusControl;
  swatch->color = picker->Color();
  picker->onColorChanged += [swatch](glm::vec4 c) { swatch->color = c; };

  GameObject* row = UiFactory::CreateObject(p, "Buttons");
  Place(row, {32.0f, 828.0f}, {496.0f, 56.0f});
  // The layout group spreads the three buttons over the row, so they get no Place call of their
  // own.
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = Theme().spaceSmall;
  layout->axis.expandWidth = true;
  UiFactory::CreateButton(*row, "Play", "Play", ButtonStyle::Primary);
  UiFactory::CreateButton(*row, "Garage", "Garage", ButtonStyle::Secondary);
  // Disabled so that the gallery also shows a button that cannot be pressed.
  UiFactory::CreateButton(*row, "Reset", "Reset", ButtonStyle::Danger)->Interactable(false);
}

// Fills the language panel with one row per entry. Sixteen rows of 50 below a top of 92 end at
// 892, just inside the panel's height of 912, so a further language needs smaller rows or a taller
// panel.
void BuildLanguages(GameObject& root) {
  Image* panel = UiFactory::CreatePanel(root, "Languages");
  GameObject& p = panel->gameObject();
  Heading(p, "Languages", 28.0f);
  const float top = 92.0f, rowHeight = 50.0f;
  FontLibrary& fonts = FontLibrary::Shared();
  for (size_t i = 0; i < kLanguages.size(); ++i) {
    const LanguageSample& lang = kLanguages[i];
    const float y = top + rowHeight * static_cast<float>(i);
    if (i % 2 == 0) {  // zebra rows keep long lines easy to follow
      Image* band = UiFactory::CreateObject(p, "Band" + std::to_string(i))->AddComponent<Image>();
      Place(band, {16.0f, y}, {648.0f, rowHeight});
      // The multiplication leaves the colour alone and cuts only the alpha, to 45 percent.
      band->color = Theme().surface * glm::vec4(1, 1, 1, 0.45f);
      band->cornerRadius = Theme().radiusSmall;
      // Decoration only, so it must not catch pointer events.
      band->raycastTarget = false;
    }
    // Right-to-left strings go through RtlShaper before they reach a Text; the others are passed
    // on as written.
    const std::string name = lang.rightToLeft ? RtlShaper::Shape(lang.name, true, false) : lang.name;
    const std::string sentence =
        lang.rightToLeft ? RtlShaper::Shape(lang.sentence, true, true) : lang.sentence;
    Text* label = UiFactory::CreateText(p, "Name" + std::to_string(i), name, Theme().fontCaption);
    label->font(&fonts.Slot(lang.font, FontWeight::Bold));
    label->color = Theme().primary;
    label->wrap = false;
    Text* line = UiFactory::CreateText(p, "Sentence" + std::to_string(i), sentence, Theme().fontCaption);
    line->font(&fonts.Slot(lang.font));
    line->wrap = false;
    // A long sentence shrinks to stay on its single line, down to size 14, instead of wrapping
    // into the next row.
    line->bestFit = true;
    line->minSize = 14.0f;
    // Naskh letters sit smaller on the em than Latin ones: a step up evens the rows.
    line->maxSize = Theme().fontCaption + (lang.rightToLeft ? 4.0f : 0.0f);
    // The name has no best fit, so its size is raised directly by the same 4 that the sentence
    // gets through maxSize.
    if (lang.rightToLeft) label->fontSize += 4.0f;
    if (lang.rightToLeft) {  // mirrored row: the name on the right, the sentence right-aligned
      label->alignment = TextAnchor::MiddleRight;
      line->alignment = TextAnchor::MiddleRight;
      // In the mirrored row the sentence ends at 456 and the name runs from 468 to 648, which
      // keeps the 32 margin on the right of the 680 wide panel.
      Place(label, {468.0f, y}, {180.0f, rowHeight});
      Place(line, {32.0f, y}, {424.0f, rowHeight});
    } else {
      label->alignment = TextAnchor::MiddleLeft;
      line->alignment = TextAnchor::MiddleLeft;
      Place(label, {32.0f, y}, {206.0f, rowHeight});
      Place(line, {238.0f, y}, {426.0f, rowHeight});
    }
  }
}

// Fills the chat panel: a scrolling list of message bubbles with an input field and a send button
// below it.
void BuildChat(GameObject& root) {
  Image* panel = UiFactory::CreatePanel(root, "Chat");
  GameObject& p = panel->gameObject();
  Heading(p, "Room chat", 28.0f);
  ScrollRect* scroll = UiFactory::CreateScrollView(p, "Messages");
  Place(scroll, {24.0f, 92.0f}, {472.0f, 700.0f});
  // Bubbles go under the scroll view's content object rather than the panel, so that they scroll.
  GameObject& content = scroll->content->gameObject();
  FontLibrary& fonts = FontLibrary::Shared();
  for (size_t i = 0; i < kChat.size(); ++i) {
    const ChatSample& chat = kChat[i];
    Image* bubble = UiFactory::CreateObject(content, "Message" + std::to_string(i))->AddComponent<Image>();
    bubble->color = chat.rightToLeft ? Theme().surfaceHover : Theme().surface;
    bubble->cornerRadius = Theme().radiusControl;
    // The column stacks the sender above the message inside the padding, so neither text needs a
    // position of its own.
    auto* column = UiFactory::AddColumn(bubble->gameObject(), 2.0f, glm::vec4(16.0f, 10.0f, 16.0f, 10.0f));
    Text* sender =
        UiFactory::CreateText(bubble->gameObject(), "Sender", chat.sender, Theme().fontCaption - 3.0f);
    sender->font(&fonts.Slot(FontSlot::Default, FontWeight::Bold));
    sender->color = Theme().primary;
    // Chat lines travel already shaped (vowel marks off, Hindu digits on).
    const std::string body = chat.rightToLeft ? RtlShaper::ShapeForArabic(chat.text) : chat.text;
    // Right-to-left text is set 2 larger than the rest, as in the language list, where the step is
    // 4.
    Text* text = UiFactory::CreateText(bubble->gameObject(), "Text", body,
                                       Theme().fontCaption + (chat.rightToLeft ? 2.0f : 0.0f));
    text->font(&fonts.Slot(chat.rightToLeft ? FontSlot::Arabic : FontSlot::Default));
    if (chat.rightToLeft) {
      sender->alignment = TextAnchor::UpperRight;
      text->alignment = TextAnchor::UpperRight;
    }
    // The column aligns the same way for both directions; right-to-left lines differ only in their
    // text alignment above.
    column->childAlignment = TextAnchor::UpperLeft;
  }
  InputField* input = UiFactory::CreateInputField(p, "ChatInput", "Say something", 80);
  // The field ends at 384 and the button runs from 396 to 496, so together they span exactly the
  // width of the message list.
  Place(input, {24.0f, 816.0f}, {360.0f, 64.0f});
  Button* send = UiFactory::CreateButton(p, "Send", "Send");
  Place(send, {396.0f, 816.0f}, {100.0f, 64.0f});
}

// Where the three panels and the subtitle sit in each shape: side by side on a landscape
// screen; settings and chat above the languages on a portrait one.
void Arrange(GameObject& content, bool portrait) {
  // A name without a match is skipped silently, so renaming a panel would leave it where it was.
  auto at = [&content](const char* name, glm::vec2 topLeft, glm::vec2 size) {
    if (Transform* child = content.transform().Find(name)) Place(&child->gameObject(), topLeft, size);
  };
  if (portrait) {
    at("Subtitle", {552.0f, 44.0f}, {600.0f, 48.0f});
    at("Controls", {48.0f, 120.0f}, {560.0f, 912.0f});
    // Settings and chat with their gap of 24 fill 1200 with margins of 48. The languages start at
    // 260, which centres their 680, and at 1056, which is 24 below the upper pair.
    at("Chat", {632.0f, 120.0f}, {520.0f, 912.0f});
    at("Languages", {260.0f, 1056.0f}, {680.0f, 912.0f});
  } else {
    at("Subtitle", {1272.0f, 44.0f}, {600.0f, 48.0f});
    // The widths 560, 680 and 520 with two gaps of 32 and two margins of 48 add up to the full
    // 1920.
    at("Controls", {48.0f, 120.0f}, {560.0f, 912.0f});
    at("Languages", {640.0f, 120.0f}, {680.0f, 912.0f});
    at("Chat", {1352.0f, 120.0f}, {520.0f, 912.0f});
  }
}

}  // namespace

// Creates the gallery and returns its canvas. The panels must exist before Arrange runs, as it can
// only move children it finds.
Canvas* UiShowcase::Build() {
  Canvas* canvas = UiFactory::CreateCanvas("UiShowcase");
  canvas->portraitReferenceResolution = kPortraitReference;
  GameObject& root = canvas->gameObject();
  Image* background = UiFactory::CreateObject(root, "Background")->AddComponent<Image>();
  background->gameObject().GetComponent<RectTransform>()->Stretch();
  background->color = Theme().background;
  // The full-screen backdrop must not take pointer events meant for other things.
  background->raycastTarget = false;

  // The gallery is laid out for its reference in each shape, centred in the safe area.
  GameObject& content = *UiFactory::CreateObject(root, "Content");
  auto* rect = content.GetComponent<RectTransform>();
  rect->Place({0.5f, 0.5f}, kLandscapeReference);
  rect->useSafeArea = true;

  Text* title = UiFactory::CreateText(content, "Title", "Tidecross", Theme().fontTitle);
  title->font(&FontLibrary::Shared().Slot(FontSlot::Default, FontWeight::Bold));
  // The title has the same place in both shapes, so Arrange does not touch it; the subtitle gets
  // its position only there.
  Place(title, {48.0f, 36.0f}, {600.0f, 64.0f});
  Text* subtitle = UiFactory::CreateText(content, "Subtitle", "Interface gallery", Theme().fontBody);
  subtitle->color = Theme().textMuted;
  subtitle->alignment = TextAnchor::MiddleRight;

  BuildControls(content);
  BuildLanguages(content);
  BuildChat(content);

  auto* aspect = content.AddComponent<ScreenShapeSwitch>();
  aspect->landscapeSize = kLandscapeReference;
  aspect->portraitSize = kPortraitReference;
  // content is a reference, so the lambda refers to the game object itself and stays valid after
  // Build returns. The switch sits on that same object.
  aspect->onAspectChanged.Add(*aspect, [&content](bool portrait) { Arrange(content, portrait); });
  // Gives the panels and the subtitle their first positions; the handler above covers later
  // changes of shape.
  Arrange(content, false);
  return canvas;
}

}  // namespace samples
