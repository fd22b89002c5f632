/*
 * Registers the component through RegisterKeepFirst, which destroys a later copy's whole object.
 */
#include "foundation/GameInstanceManager.h"

#include "foundation/KeepFirst.h"

namespace TeamplateGame {

void GameInstanceManager::SetInstance() { RegisterKeepFirst(instance, *this); }

}  // namespace TeamplateGame
