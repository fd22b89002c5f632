/*
 * Returns the links service's answer as it is, even when false; the platform opener is used only
 * when no service is registered.
 */
#include "foundation/OpenLink.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/links/Links.h"

namespace TeamplateGame {

bool OpenLink(const std::string& url) {
  if (platform::Links* links = platform::FindService<platform::Links>()) return links->OpenLink(url);
  return platform::Application::OpenURL(url);
}

}  // namespace TeamplateGame
