/*
 * Keeps a row's child order in step with the reading direction by reversing the children whenever
 * the direction flips, at wake-up and on language changes.
 */
#include "localization/RowDirection.h"

#include "foundation/GameSettingManager.h"
#include "localization/LanguageManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace TeamplateGame {

void RowDirection::Awake() {
  subscription_ = GameSettingManager::OnChangeLanguage.Add(*this, [this] { Apply(); });
  Apply();
}

void RowDirection::OnDestroy() { GameSettingManager::OnChangeLanguage.Remove(subscription_); }

void RowDirection::Apply() {
  const LanguageManager* languages = LanguageManager::instance();
  const bool wanted = languages != nullptr && IsRightToLeft(languages->CurrentLanguage());
  // Reversing twice restores the old order, so a repeated notification must stop here.
  if (wanted == rightToLeft_) return;
  rightToLeft_ = wanted;
  // For A B C, moving B gives A C B, then moving A gives C B A.
  platform::Transform& row = gameObject().transform();
  // Moving each child but the last to the end, last first, reverses the order.
  for (int i = row.ChildCount() - 2; i >= 0; --i) row.GetChild(i)->SetSiblingIndex(row.ChildCount() - 1);
}

}  // namespace TeamplateGame
