/*
 * Makes two question frames of the same shape under the parent, one for rating and one for
 * following the social page, and the manager of the rating question. Each frame gets its panel
 * component first, then a card whose two buttons are passed back and stored in that component.
 * Only the rating frame is returned; the other stays reachable as a child of the parent.
 */
#include "scenes/RateUsPanelBuilder.h"

#include <string>
#include <string_view>

#include "localization/TextTranslator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTheme.h"
#include "scenes/HomePanels.h"
#include "scenes/SceneButton.h"
#include "services/rateus/RateUsManager.h"
#include "services/rateus/RateUsPanel.h"

namespace TeamplateGame {
namespace {

using namespace platform::ui;

// The object must already carry a RectTransform: the result is dereferenced without a check.
RectTransform& RectOf(platform::GameObject& object) { return *object.GetComponent<RectTransform>(); }

// A centred card holding a message and two answers side by side; returns the card.
platform::GameObject& QuestionCard(platform::GameObject& frame, std::string_view messageKey, Button*& yes,
                                   const char* yesName, std::string_view yesKey, Button*& no,
                                   const char* noName, std::string_view noKey) {
  // Both buttons are handed back through the reference parameters, so the caller's pointers are
  // set once this returns.
  const UiTheme& theme = UiTheme::Current();
  Image* card = UiFactory::CreatePanel(frame, "Card");
  RectOf(card->gameObject()).Place({0.5f, 0.5f}, {900.0f, 420.0f});
  Text* message = UiFactory::CreateText(card->gameObject(), std::string(messageKey), "", theme.fontHeading,
                                        TextAnchor::MiddleCenter);
  message->gameObject().AddComponent<TextTranslator>();
  // A vertical anchor and pivot of 0 mean the top edge, and 1 the bottom. The message therefore
  // covers 50 to 250 of the card's 420 units, and the buttons end 50 above its lower edge.
  RectOf(message->gameObject()).Place({0.5f, 0.0f}, {800.0f, 200.0f}, {0.0f, 50.0f}, {0.5f, 0.0f});
  yes = CreateSceneButton(card->gameObject(), yesName, {.labelKey = yesKey, .icon = "Rate"});
  // The centres lie 190 either side of the middle and each button is 340 wide, so this one runs
  // from 20 to 360 and the other mirrors it, leaving a gap of 40.
  RectOf(yes->gameObject())
      .Place({0.5f, 1.0f}, {340.0f, theme.controlHeight}, {190.0f, -50.0f}, {0.5f, 1.0f});
  no = CreateSceneButton(card->gameObject(), noName, {.labelKey = noKey, .style = ButtonStyle::Secondary});
  RectOf(no->gameObject())
      .Place({0.5f, 1.0f}, {340.0f, theme.controlHeight}, {-190.0f, -50.0f}, {0.5f, 1.0f});
  return card->gameObject();
}

}  // namespace

platform::GameObject* BuildRateUsPanel(platform::GameObject& parent, const HomePanelRow& row) {
  platform::GameObject* frame = BuildBareFrame(parent, row);
  auto* panel = frame->AddComponent<RateUsPanel>();
  Button* rate = nullptr;
  Button* skip = nullptr;
  QuestionCard(*frame, "RateUs_Message", rate, "RateUsPButton", "Rate_Text", skip, "SkipButton", "Skip_Text");
  panel->RateUsPButton = rate;
  panel->SkipButton = skip;

  HomePanelRow likeRow{"FaceBookLikePanel", "", BuildBareFrame};
  platform::GameObject* like = BuildBareFrame(parent, likeRow);
  auto* likePanel = like->AddComponent<FaceBookLikePanel>();
  Button* likeButton = nullptr;
  Button* later = nullptr;
  QuestionCard(*like, "FollowUs_Message", likeButton, "LikeButton", "Like_Text", later, "LaterButton",
               "Later_Text");
  likePanel->LikeButton = likeButton;
  likePanel->LaterButton = later;

  // The manager gets an object of its own rather than one under the parent, and is created after
  // both frames are complete.
  platform::GameObject::Create("RateUsManager")->AddComponent<RateUsManager>();
  return frame;
}

}  // namespace TeamplateGame
