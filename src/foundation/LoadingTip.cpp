/*
 * Picks a random first tip on creation and then steps through the keys in order, wrapping after
 * the last. Each change goes through Show, which restarts the interval and redraws the label in
 * the current language.
 */
#include "foundation/LoadingTip.h"

#include "localization/LanguageManager.h"
#include "localization/Languages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace TeamplateGame {

void LoadingTip::Awake() {
  label_ = gameObject().GetComponent<platform::ui::Text>();
  if (!tipKeys.empty())
    index_ = static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(tipKeys.size())));
  Show();
}

void LoadingTip::Update() {
  // With fewer than two keys there is nothing to change to, and the size test also keeps the
  // modulo below from dividing by zero.
  if (tipKeys.size() < 2 || platform::Time::RealtimeSinceStartup() - shownAt_ < interval) return;
  index_ = (index_ + 1) % tipKeys.size();
  Show();
}

const std::string& LoadingTip::CurrentKey() const {
  // Static because a reference is returned, and it must outlive the call.
  static const std::string none;
  return tipKeys.empty() ? none : tipKeys[index_];
}

void LoadingTip::Show() {
  // Stamped before the early return, so a missing label or language manager is tried again once
  // per interval, not every frame.
  shownAt_ = platform::Time::RealtimeSinceStartup();
  platform::ui::Text* label = label_.Get();
  LanguageManager* languages = LanguageManager::instance();
  if (label == nullptr || languages == nullptr || tipKeys.empty()) return;
  const Languages language = languages->CurrentLanguage();
  label->font(languages->GetFont());
  label->text(languages->GetMeaning(CurrentKey(), language));
  label->rightToLeft = IsRightToLeft(language);
}

}  // namespace TeamplateGame
