#pragma once
// Placeholders for the link panels (the maker's games, video channel and photo page): they
// do nothing when they start and nothing each frame.
#include "platform/core/Component.h"

namespace TeamplateGame {

class OurGamesPanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(OurGamesPanel)
};

class LikeYouTupePanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(LikeYouTupePanel)
};

class InstegramLikePanel : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(InstegramLikePanel)
};

}  // namespace TeamplateGame
