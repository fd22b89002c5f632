#pragma once
// The rate-us frame of the home panel table: the question, Rate and Skip; beside it the social
// page's invitation (FaceBookLikePanel, built hidden: no step shows it) and the RateUsManager
// that decides, at the home scene's first frame, whether the question shows.
namespace platform {
class GameObject;
}

namespace TeamplateGame {

struct HomePanelRow;

platform::GameObject* BuildRateUsPanel(platform::GameObject& parent, const HomePanelRow& row);

}  // namespace TeamplateGame
