#pragma once
// Opening pages outside the game and asking whether another app is installed, through the
// links facility the app provides (platform::Links); without one, addresses still open
// through Application::OpenURL and no other app counts as installed.
#include <string>

namespace TeamplateGame {

class OpenLinksHelper {
 public:
  // Hands the address to the platform's opener; an empty one (a link setting that was
  // dropped) does nothing. False when nothing was opened.
  static bool OpenLink(const std::string& Url);
  // False on every failure, and for an id that is not a well-formed app id.
  static bool IsAppInstalled(const std::string& bundleID);
};

// The same installed-app check under the name the scenes use.
class GetAppIsInstalled {
 public:
  static bool IsAppInstalled(const std::string& bundleID) {
    return OpenLinksHelper::IsAppInstalled(bundleID);
  }
};

}  // namespace TeamplateGame
