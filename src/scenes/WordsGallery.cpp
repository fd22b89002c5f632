/*
 * Builds a scene that shows every entry of the word database as a cell in a scrolling grid.
 * BuildWordsGallery reads the database once, so the key count and the cells stay as they were at
 * that moment; a language change only refreshes the header and the translated labels. The header
 * follows the language through a subscription that it makes in Awake and drops in OnDestroy.
 */
#include "scenes/WordsGallery.h"

#include <string>

#include "foundation/GameSettingManager.h"
#include "localization/LanguageManager.h"
#include "localization/SelectLanguage.h"
#include "localization/TextTranslator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "scenes/LanguageChooser.h"

namespace TeamplateGame {

namespace {

using namespace platform::ui;

const UiTheme& Theme() { return UiTheme::Current(); }

void Place(platform::Component* c, glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivot) {
  c->gameObject().GetComponent<RectTransform>()->Place(anchor, size, position, pivot);
}

// The header line: which language is showing, kept current.
class GalleryHeader : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(GalleryHeader)
  GalleryHeader() = default;
  // The subscription id is left out on purpose: a clone subscribes for itself in Awake, and with a
  // copied id its OnDestroy could remove the original's handler.
  GalleryHeader(const GalleryHeader& other) : Component(other), label(other.label), keys(other.keys) {}

  platform::Ref<Text> label;
  size_t keys = 0;

  void Awake() override {
    // The event outlives this component, so the handler holds a Ref and checks it before each use
    // instead of capturing `this`.
    platform::Ref<GalleryHeader> self(this);
    subscription_ = GameSettingManager::OnChangeLanguage.Add([self] {
      if (GalleryHeader* header = self.Get()) header->Refresh();
    });
    Refresh();
  }
  void OnDestroy() override { GameSettingManager::OnChangeLanguage.Remove(subscription_); }

 private:
  void Refresh() {
    const LanguageManager* languages = LanguageManager::instance();
    // Without a label or a language manager the text stays as it is; a later language change tries
    // again.
    if (!label || !languages) return;
    const Languages language = languages->CurrentLanguage();
    label->text("Words gallery: " + std::to_string(static_cast<int>(language)) + " " +
                std::string(LanguageName(language)) + ", " + std::to_string(keys) + " keys");
  }
  int subscription_ = 0;
};

// One cell: the key in small grey type above its meaning, which localizes itself.
void AddCell(platform::GameObject& grid, const std::string& key) {
  platform::GameObject* cell = UiFactory::CreateObject(grid, "Cell:" + key);
  Image* back = cell->AddComponent<Image>();
  back->color = Theme().surface;
  back->cornerRadius = Theme().radiusSmall;
  back->raycastTarget = false;
  Text* name = UiFactory::CreateText(*cell, "Key", key, 16.0f, TextAnchor::UpperLeft);
  name->color = Theme().textMuted;
  name->wrap = false;
  // The insets run left, top, right, bottom. In a cell 128 high the key gets 128 - 6 - 96 = 26
  // units and the meaning below gets 128 - 28 - 6 = 94.
  name->gameObject().GetComponent<RectTransform>()->Stretch(12.0f, 6.0f, 12.0f, 96.0f);
  // The key is both the object's name and its first text, and both are in place before
  // TextTranslator is added.
  Text* meaning = UiFactory::CreateText(*cell, key, key, 26.0f, TextAnchor::MiddleLeft);
  meaning->gameObject().GetComponent<RectTransform>()->Stretch(12.0f, 28.0f, 12.0f, 6.0f);
  meaning->bestFit = true;
  meaning->minSize = 12.0f;
  meaning->maxSize = 28.0f;
  meaning->gameObject().AddComponent<TextTranslator>();
}

}  // namespace

void BuildWordsGallery(platform::Scene&) {
  Canvas* canvas = UiFactory::CreateCanvas(kWordsGalleryScene);
  platform::GameObject& root = canvas->gameObject();
  Image* background = UiFactory::CreateObject(root, "Background")->AddComponent<Image>();
  background->color = Theme().background;
  background->gameObject().GetComponent<RectTransform>()->Stretch();

  const LanguageManager* languages = LanguageManager::instance();
  // Stands in when there is no language manager, giving a count of 0 and an empty grid. It is a
  // named local because `database` refers to it until the function ends.
  const LanguageDatabase empty;
  const LanguageDatabase& database = languages ? languages->Database().Database() : empty;

  Text* title = UiFactory::CreateText(root, "Title", "", 30.0f, TextAnchor::MiddleLeft);
  Place(title, {0.0f, 0.0f}, {1200.0f, 88.0f}, {32.0f, 0.0f}, {0.0f, 0.0f});
  title->wrap = false;
  auto* header = title->gameObject().AddComponent<GalleryHeader>();
  header->label = title;
  header->keys = database.database.size();

  Button* open = UiFactory::CreateButton(root, "Languages", "Languages");
  // Anchor and pivot are both the top right corner, so the button covers 12 to 76 units down,
  // centred in the 88-unit header. The list starts at 96, just below it.
  Place(open, {1.0f, 0.0f}, {260.0f, 64.0f}, {-32.0f, 12.0f}, {1.0f, 0.0f});

  ScrollRect* scroll = UiFactory::CreateScrollView(root, "Words");
  scroll->gameObject().GetComponent<RectTransform>()->Stretch(24.0f, 96.0f, 24.0f, 24.0f);
  platform::GameObject* grid = UiFactory::CreateObject(scroll->content->gameObject(), "Grid");
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->cellSize = {440.0f, 128.0f};
  layout->cellSpacing = {12.0f, 12.0f};
  for (const Word& word : database.database) AddCell(*grid, word.word);

  SelectLanguage* chooser = BuildLanguageChooser(root, true);
  // The click handler keeps a Ref, so a click after the chooser is destroyed does nothing.
  platform::Ref<platform::GameObject> chooserObject = chooser->gameObject().GetRef();
  open->onClick.Add([chooserObject] {
    if (platform::GameObject* object = chooserObject.Get()) object->SetActive(true);
  });
}

}  // namespace TeamplateGame
