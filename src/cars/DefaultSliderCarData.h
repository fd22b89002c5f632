/*
 * Gives the flat array of slider limits named fields, so that code holding the component needs no
 * array positions.
 */
#pragma once
// The wheel-slider limits of one car (on its template's root): the minimum and maximum of
// size, width, track, camber, suspension distance, spring force and spring damper.
#include "cars/DefaultCarsElements.h"
#include "platform/core/Component.h"

namespace TeamplateGame {

class DefaultSliderCarData : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(DefaultSliderCarData)
  DefaultSliderCarData() = default;
  // Relies on the fixed order of WheelSliderLimits: each quantity takes two neighbouring
  // positions, minimum first, so quantity n (from 0) reads limits[2n] and limits[2n + 1]. Camber
  // is quantity 3 and reads 6 and 7. A change to that order must be made here too, as the compiler
  // cannot notice a swap between floats.
  explicit DefaultSliderCarData(const WheelSliderLimits& limits)
      : minSizeWheelSlider(limits[0]),
        maxSizeWheelSlider(limits[1]),
        minWidthWheelSlider(limits[2]),
        maxWidthWheelSlider(limits[3]),
        minTrackWheelSlider(limits[4]),
        maxTrackWheelSlider(limits[5]),
        minCamberWheelSlider(limits[6]),
        maxCamberWheelSlider(limits[7]),
        minSuspentionDistanceWheelSlider(limits[8]),
        maxSuspentionDistanceWheelSlider(limits[9]),
        minSuspentionSpringForceWheelSlider(limits[10]),
        maxSuspentionSpringForceWheelSlider(limits[11]),
        minSuspentionSpringDampWheelSlider(limits[12]),
        maxSuspentionSpringDampWheelSlider(limits[13]) {}

  // A default-constructed component keeps zeros throughout, which makes every range 0 to 0.
  float minSizeWheelSlider = 0.0f;
  float maxSizeWheelSlider = 0.0f;
  float minWidthWheelSlider = 0.0f;
  float maxWidthWheelSlider = 0.0f;
  float minTrackWheelSlider = 0.0f;
  float maxTrackWheelSlider = 0.0f;
  float minCamberWheelSlider = 0.0f;
  float maxCamberWheelSlider = 0.0f;
  float minSuspentionDistanceWheelSlider = 0.0f;
  float maxSuspentionDistanceWheelSlider = 0.0f;
  float minSuspentionSpringForceWheelSlider = 0.0f;
  float maxSuspentionSpringForceWheelSlider = 0.0f;
  float minSuspentionSpringDampWheelSlider = 0.0f;
  float maxSuspentionSpringDampWheelSlider = 0.0f;
};

}  // namespace TeamplateGame
