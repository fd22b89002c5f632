/*
 * Looks for a CustomizeCar up the hierarchy first, then for the car manager, and passes the colour
 * found to the WheelSmoke on this same object.
 */
#include "gameplay/controls/WheelAsphaltSmokeInit.h"

#include "cars/CarDataManager.h"
#include "cars/CustomizeCar.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/WheelSmoke.h"

namespace TeamplateGame {

void WheelAsphaltSmokeInit::SetColorSmoke() {
  const CustomizeCar* car = gameObject().GetComponentInParent<CustomizeCar>();
  // Finding a car is not enough: without hasCarData it falls through to the manager's colour.
  if (car && car->hasCarData) {
    SetColorSmoke(car->carData.colorSmoke);
  } else if (const CarDataManager* cars = CarDataManager::Instance()) {
    SetColorSmoke(cars->ColorSmoke());
  }
}

void WheelAsphaltSmokeInit::SetColorSmoke(Color color) {
  if (platform::WheelSmoke* smoke = gameObject().GetComponent<platform::WheelSmoke>())
    smoke->SetColor({color.r, color.g, color.b, color.a});
}

}  // namespace TeamplateGame
