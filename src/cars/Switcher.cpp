/*
 * Moves the garage to a neighbouring car. An arrow click reaches Step, which counts from the car
 * manager's current index, looks for a car that loads, has CreateCar spawn it and then starts the
 * timed lock on both arrows.
 */
#include "cars/Switcher.h"

#include "cars/CarDataManager.h"
#include "foundation/HomeSceneManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace TeamplateGame {

void Switcher::Start() {
  if (const CarDataManager* cars = CarDataManager::Instance()) carsLength = cars->CarsLength();
  if (platform::ui::Button* next = NextButton.Get()) next->onClick.Add(*this, [this] { NextButtonClick(); });
  if (platform::ui::Button* previous = PreviousButton.Get())
    previous->onClick.Add(*this, [this] { PreviousButtonClick(); });
}

void Switcher::OnEnable() {
  if (const CarDataManager* cars = CarDataManager::Instance()) index = cars->currrentCarIndex;
  Interactable(true);
}

// Unlocks at once, so hiding the arrows during the lock cannot leave them dead.
void Switcher::OnDisable() { Interactable(true); }

void Switcher::NextButtonClick() { Step(+1); }
void Switcher::PreviousButtonClick() { Step(-1); }

void Switcher::Step(int direction) {
  CarDataManager* cars = CarDataManager::Instance();
  if (cars == nullptr) {
    platform::Log::Error("Switcher: no CarDataManager");
    return;
  }
  // From the manager's current car, never from `index`; past cars without a template.
  index = cars->currrentCarIndex + direction;
  // At most CarsLength - 1 cars are tried. With 5 cars, from car 4 going forward, index starts at
  // 5; if all four others fail it ends at 9, which wraps to car 4 again.
  for (int tries = 1; tries < cars->CarsLength() && !cars->LoadCar(cars->validateIndex(index)); ++tries)
    index += direction;
  CreateCar(index);
  StartCoroutine(DisableSwitcher());
}

void Switcher::CreateCar(int carIndex) {
  CarDataManager* cars = CarDataManager::Instance();
  const platform::GameObject* at = CarRefernce.Get();
  if (cars == nullptr || at == nullptr) return;
  cars->CreateCar(carIndex, at->transform());
  cars->FixedRotationCarAndPostion();
  // Comes last because the camera has to target the car just spawned.
  if (HomeSceneManager* home = HomeSceneManager::Instance()) home->SetVehicleCamerTarget();
}

platform::Routine Switcher::DisableSwitcher() {
  Interactable(false);
  co_await platform::WaitSeconds{kLockSeconds};
  Interactable(true);
}

void Switcher::ActiveCar(int carIndex, bool value) {
  if (CarDataManager* cars = CarDataManager::Instance()) cars->SetActiveCar(carIndex, value);
}

void Switcher::Interactable(bool value) {
  for (const auto& button : {NextButton, PreviousButton})
    if (platform::ui::Button* b = button.Get()) b->Interactable(value);
}

}  // namespace TeamplateGame
