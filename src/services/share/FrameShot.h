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
// In the end-of-frame phase: reads the frame back now, then encodes and writes it as PNG to
// path; `written` gets the outcome on the main thread once the file is complete. A 1920x1080
// encode takes many frames, so a windowed game does it on a worker; a headless run does it at
// once, so scripted runs and tests see the same frames every time.
using PendingWrite = std::shared_ptr<std::optional<platform::Result<void>>>;
void WriteFrame(const std::filesystem::path& path, const PendingWrite& written);
// What a picture share starts with: the write of the frame drawn (drawn: DrawThisFrame's
// answer) to file, or its failure at once when nothing was drawn or there is no share facility.
PendingWrite StartShareWrite(bool drawn, const platform::Share* share, const std::filesystem::path& file);

// Where a share's report lands, for a routine that waits for it (held by the routine, so
// a report after its component has gone touches nothing).
using PendingShare = std::shared_ptr<std::optional<platform::ShareResult>>;
// A done-callback that fills `pending`.
platform::Share::Done ReportTo(const PendingShare& pending);

}  // namespace TeamplateGame
