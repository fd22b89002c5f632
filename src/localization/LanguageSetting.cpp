#include "localization/LanguageSetting.h"

namespace TeamplateGame {

namespace {

int32_t& Stored() {
  static int32_t language = 0;
  return language;
}

}  // namespace

int32_t LanguageSetting::Current() { return Stored(); }

void LanguageSetting::Set(int32_t index) {
  Stored() = index;
  OnChangeLanguage().Invoke();
}

platform::Event<>& LanguageSetting::OnChangeLanguage() {
  static platform::Event<> event;
  return event;
}

void LanguageSetting::Reset() {
  Stored() = 0;
  OnChangeLanguage().Clear();
}

}  // namespace TeamplateGame
