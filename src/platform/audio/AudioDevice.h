#pragma once
// Where mixed sound goes: a sound card, or nowhere (pulled by game time for headless runs and tests).
#include <string>

namespace platform {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const std::string& Name() const = 0;
  // True when the device pulls sound itself; false when the engine must call Advance each frame.
  virtual bool PullsItself() const = 0;
  // Renders `seconds` of sound through the exchange (null device only).
  virtual void Advance(double seconds) = 0;
};

}  // namespace platform
