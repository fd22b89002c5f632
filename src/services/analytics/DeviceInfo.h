#pragma once
// What the device events report. The device name is the hardware's product name (never the
// host or the user's name).
#include <string>

namespace TeamplateGame {

struct DeviceInfo {
  std::string deviceName;   // hardware product name
  std::string deviceModel;  // vendor and product
  std::string deviceType = "Desktop";
  std::string graphicsDeviceName;  // empty until a renderer reports one
  std::string graphicsDeviceType = "OpenGLCore";
  std::string operatingSystem;
  int processorCount = 0;
  long systemMemoryMb = 0;
  bool supportsVibration = false;
  bool supportsShadows = true;

  // This machine, from the firmware tables (/sys/class/dmi/id), uname and sysconf.
  static DeviceInfo ThisMachine();
};

}  // namespace TeamplateGame
