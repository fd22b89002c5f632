#pragma once
// Links for tests: a set of installed apps, and every address opened and app started.
#include <set>
#include <string>
#include <vector>

#include "platform/links/Links.h"

namespace platform::test {

class RecordingLinks final : public Links {
 public:
  bool OpenLink(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  bool IsAppInstalled(const std::string& appId) override { return installed.count(appId) > 0; }
  bool LaunchApp(const std::string& appId) override {
    if (!IsAppInstalled(appId)) return false;
    launched.push_back(appId);
    return launchWorks;
  }

  std::set<std::string> installed;
  std::vector<std::string> opened;
  std::vector<std::string> launched;
  bool launchWorks = true;
};

}  // namespace platform::test
