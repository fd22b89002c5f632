#pragma once
// The picture every share sends: the frame as drawn, read back at the end of the frame,
// encoded and written whole before anyone shares it.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/base/Result.h"
#include "platform/share/Share.h"

namespace TeamplateGame {

// Makes sure the current frame is drawn (a headless run draws only the frames it captures);
// call before awaiting EndOfFrame. False without an open renderer.
bool DrawThisFrame();
// In the end-of-frame phase: the frame written as PNG to path.
platform::Result<void> WriteFrame(const std::filesystem::path& path);

// Where a share's report lands, for a routine that waits for it (held by the routine, so
// a report after its component has gone touches nothing).
using PendingShare = std::shared_ptr<std::optional<platform::ShareResult>>;
// A done-callback that fills `pending`.
platform::Share::Done ReportTo(const PendingShare& pending);

}  // namespace TeamplateGame
