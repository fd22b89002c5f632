#pragma once
// Display-only "Cars/" + name templates for the showroom: each car's model, without physics,
// registered for every car of content/cars.json that has no template yet. The car templates
// of the garage replace them.
#include <string>
#include <vector>

namespace TeamplateGame {

// The car names of content/cars.json in catalogue order; empty (one error) when unreadable.
std::vector<std::string> CatalogueCarNames();
// Registers the missing templates; returns how many it added.
int RegisterCarStandIns();

}  // namespace TeamplateGame
