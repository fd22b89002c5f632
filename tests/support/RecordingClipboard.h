#pragma once
// A clipboard for tests: keeps every text it was given and can be told to refuse them.
#include <string>
#include <vector>

#include "platform/clipboard/Clipboard.h"

namespace platform::test {

class RecordingClipboard final : public Clipboard {
 public:
  std::string GetText() override { return text; }
  bool SetText(const std::string& value) override {
    if (refuse) return false;
    text = value;
    writes.push_back(value);
    return true;
  }

  std::string text;
  std::vector<std::string> writes;
  bool refuse = false;
};

}  // namespace platform::test
