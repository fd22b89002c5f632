// The garage's arrows: a ring over the catalogue from the manager's current car, a 0.2 s lock
// in game time that hiding the panel lifts, a locked car at the spawn point, cars without a
// model skipped.
#include <gtest/gtest.h>

#include "CarWorld.h"
#include "cars/Switcher.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"

namespace TeamplateGame::test {
namespace {

using namespace platform;

// The tests press the garage's two arrows and check which car the manager then holds and whether
// the buttons accept another press. Arrows puts car 0 on show, builds both buttons and the
// Switcher and runs one step; presses then go through OnSubmit, and the result is read from the
// garage. The lock runs on stepped time, where one step is 0.02 s, so a test moves past it with
// Steps.
class SwitcherTest : public CarWorld {
 protected:
  Switcher& Arrows(CarDataManager& garage) {
    garage.CreateCar(0, spawn_->transform());
    GameObject* panel = GameObject::Create("Switcher");
    next_ = panel->AddComponent<ui::Button>();
    GameObject* previousObject = GameObject::Create("Previous");
    previous_ = previousObject->AddComponent<ui::Button>();
    auto* switcher = panel->AddComponent<Switcher>();
    // The references must be set before the step below, because Start uses them.
    switcher->NextButton = next_;
    switcher->PreviousButton = previous_;
    switcher->CarRefernce = spawn_;
    Steps(1);  // Start wires the arrows
    return *switcher;
  }
  ui::Button* next_ = nullptr;
  ui::Button* previous_ = nullptr;
};

TEST_F(SwitcherTest, TheArrowsWalkARingFromTheCurrentCar) {
  CarDataManager& garage = Garage();
  Switcher& switcher = Arrows(garage);
  const int n = garage.CarsLength();
  EXPECT_EQ(switcher.carsLength, n);
  const struct {
    int current;
    bool forward;
    int shown;
  } cases[] = {{n - 1, true, 0}, {0, false, n - 1}, {2, true, 3}, {3, false, 2}};
  // The current car is set through the garage, not the arrows, so the switcher must start from the
  // manager's index and not from a count of its own.
  for (const auto& c : cases) {
    garage.CreateCar(c.current, spawn_->transform());
    (c.forward ? next_ : previous_)->OnSubmit();
    EXPECT_EQ(garage.currrentCarIndex, c.shown) << c.current;
    EXPECT_EQ(garage.currentCar->Name(), garage.CarsName[c.shown]);
    EXPECT_EQ(garage.currentCar->GetComponent<Rigidbody>()->Constraints(),
              CarDataManager::kFixedRotationAndPosition);
    EXPECT_EQ(garage.currentCar->transform().Position(), spawn_->transform().Position());
    // Fifteen steps are 0.3 s; with fewer than 0.2 s the next case's press would be ignored.
    Steps(15);  // past the lock
  }
}

TEST_F(SwitcherTest, APressDuringTheLockIsIgnoredAndHidingThePanelLiftsIt) {
  CarDataManager& garage = Garage();
  Switcher& switcher = Arrows(garage);
  next_->OnSubmit();
  ASSERT_EQ(garage.currrentCarIndex, 1);
  EXPECT_FALSE(next_->Interactable());
  EXPECT_FALSE(previous_->Interactable());
  Steps(5);  // 0.1 s
  next_->OnSubmit();
  EXPECT_EQ(garage.currrentCarIndex, 1) << "a second press within 0.2 s";
  // Eleven steps since the first press, so the ignored press at 0.1 s must not have restarted the
  // lock.
  Steps(6);  // 0.22 s
  EXPECT_TRUE(next_->Interactable());
  next_->OnSubmit();
  EXPECT_EQ(garage.currrentCarIndex, 2);
  switcher.gameObject().SetActive(false);  // hidden during the lock
  EXPECT_TRUE(next_->Interactable());
  EXPECT_TRUE(previous_->Interactable());
  switcher.gameObject().SetActive(true);
  // Another 0.4 s after showing again, the lifted lock must not have come back.
  Steps(20);
  EXPECT_TRUE(next_->Interactable());
}

TEST_F(SwitcherTest, ACarWithoutAModelIsSkipped) {
  DefaultCarsElements catalogue = Catalogue();
  // Only car 1 loses its model, so going forward from 0 must give 2, and going back from 2 must
  // give 0.
  catalogue.DefaultCarsData[1].name = "NoSuchCar";
  CarDataManager& garage = Garage(catalogue);
  Arrows(garage);
  next_->OnSubmit();
  EXPECT_EQ(garage.currrentCarIndex, 2);
  Steps(15);
  previous_->OnSubmit();
  EXPECT_EQ(garage.currrentCarIndex, 0);
}

}  // namespace
}  // namespace TeamplateGame::test
