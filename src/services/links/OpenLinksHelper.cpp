/*
 * Looks up platform::Links on each call and caches nothing. When the service exists its answer is
 * final: a false from it is not followed by a try through Application::OpenURL.
 */
#include "services/links/OpenLinksHelper.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/links/Links.h"

namespace TeamplateGame {

bool OpenLinksHelper::OpenLink(const std::string& Url) {
  if (Url.empty()) return false;
  if (platform::Links* links = platform::FindService<platform::Links>()) return links->OpenLink(Url);
  return platform::Application::OpenURL(Url);
}

bool OpenLinksHelper::IsAppInstalled(const std::string& bundleID) {
  platform::Links* links = platform::FindService<platform::Links>();
  return links != nullptr && links->IsAppInstalled(bundleID);
}

}  // namespace TeamplateGame
