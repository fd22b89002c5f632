// Pages and apps outside the game: the store page, the maker's pages, a messaging app.
#pragma once

#include <string>

namespace platform {

class Links {
 public:
  virtual ~Links() = default;

  // Opens a web or mail address in the program that handles it; false when it was refused or
  // could not be opened.
  virtual bool OpenLink(const std::string& url) = 0;
  // Whether the app with this reverse-DNS id ("com.example.Chat") is installed; false on any
  // failure, including an id that is not a well-formed one.
  virtual bool IsAppInstalled(const std::string& appId) = 0;
  // Starts an installed app; false when it is not installed or could not be started.
  virtual bool LaunchApp(const std::string& appId) = 0;
};

}  // namespace platform
