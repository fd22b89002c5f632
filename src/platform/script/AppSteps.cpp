// Setup, waiting, the app's life and the run's outputs.
#include <limits>

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/LocalClock.h"
#include "platform/core/SceneManager.h"
#include "platform/script/GenericSteps.h"
#include "platform/script/UiDump.h"
#include "platform/storage/Storage.h"
#include "platform/ui/UiSystem.h"

namespace platform::script {
namespace {

// Makes the folders of an output file (and, for a capture checked afterwards, removes an
// old one); the reason when that fails.
std::optional<std::string> PrepareOutput(const std::filesystem::path& file, bool removeOld) {
  // Only the parent folder is made here; the file itself is left to whoever writes it.
  if (Result<void> made = Storage::CreateDirectories(file.parent_path()); !made) return made.Error();
  if (!removeOld) return std::nullopt;
  if (Result<void> removed = Storage::Delete(file); !removed) return removed.Error();
  return std::nullopt;
}

// A step comes in two parts: the outer function checks the arguments and returns the inner one,
// which does the work when the script runs. The inner one captures parsed values by copy, because
// args is only a reference and may be gone by then.
void AddSetupSteps(StepRegistry& r) {
  r.AddSetup("seed", "N", [](const StepArgs& args) -> StepFn {
    args.Count(1);
    // The lower bound 0 keeps a negative number from wrapping round in the unsigned cast.
    const auto seed = static_cast<uint32_t>(args.Int(0, 0, std::numeric_limits<int>::max()));
    return [seed](StepContext& context) {
      context.Seed(seed);
      return StepResult::Pass();
    };
  });
  r.AddSetup("size", "WxH", [](const StepArgs& args) -> StepFn {
    args.Count(1);
    return [pixels = args.Pixels(0)](StepContext& context) {
      context.Host().Resize(pixels);
      return StepResult::Pass();
    };
  });
  r.AddSetup("safe-area", "L,T,R,B", [](const StepArgs& args) -> StepFn {
    args.Count(1);
    return [insets = args.Insets(0)](StepContext&) {
      Service<ui::UiSystem>().SafeAreaInsets(insets);
      return StepResult::Pass();
    };
  });
  r.AddSetup("clock", "set YYYY-MM-DDTHH:MM:SS | advance D", [](const StepArgs& args) -> StepFn {
    args.Count(2);
    if (args.Is(0, "set")) {
      const auto time = LocalClock::ParseLocal(args.Text(1));
      // Fail must not return here, since the next line reads the value out of time, which is empty
      // after a failed parse.
      if (!time) args.Fail("bad date and time \"" + args.Text(1) + "\" (2026-05-01T09:30:00)");
      return [time = *time](StepContext&) {
        LocalClock::Set(time);
        return StepResult::Pass();
      };
    }
    if (!args.Is(0, "advance")) args.Fail("expected set or advance, not \"" + args.Text(0) + "\"");
    // Uses the duration as seconds and moves only LocalClock; no frame is run, unlike in the wait
    // step, which takes the same kind of argument as a number of frames.
    return [seconds = args.Duration(1).seconds](StepContext&) {
      LocalClock::Advance(std::chrono::duration<double>(seconds));
      return StepResult::Pass();
    };
  });
}

void AddLifeSteps(StepRegistry& r) {
  r.Add("wait", "D", [](const StepArgs& args) -> StepFn {
    args.Count(1);
    return [frames = args.Duration(0).frames](StepContext& context) {
      context.Frames(frames);
      return StepResult::Pass();
    };
  });
  r.Add("load-scene", "NAME", [](const StepArgs& args) -> StepFn {
    args.Count(1);
    return [scene = args.Scene(0)](StepContext& context) {
      if (!SceneManager::LoadScene(scene))
        return StepResult::Fail("no scene \"" + scene + "\" in the build list");
      // Runs one frame before the step passes, so the next step does not act straight after the
      // load request.
      context.Frame();
      return StepResult::Pass();
    };
  });
  r.Add("relaunch", "", [](const StepArgs& args) -> StepFn {
    args.Count(0);
    // The result of the relaunch is the result of the step, so a failed relaunch fails here and
    // not in a later step.
    return [](StepContext& context) { return context.Relaunch(); };
  });
  r.Add("quit", "", [](const StepArgs& args) -> StepFn {
    args.Count(0);
    return [](StepContext& context) {
      Application::Quit();
      context.Frame();  // the loop ends after the frame in which the app asked to quit
      return StepResult::Pass();
    };
  });
}

void AddOutputSteps(StepRegistry& r) {
  r.Add("screenshot", "FILE.png", [](const StepArgs& args) -> StepFn {
    args.Count(1);
    const std::filesystem::path file = args.RelativePath(0);
    // The comparison is case-sensitive, so a name ending in .PNG is refused, and it happens before
    // the script runs.
    if (file.extension() != ".png") args.Fail("a screenshot is a .png file");
    return [file](StepContext& context) {
      // The output folder comes from the context, which exists only at run time, so the full path
      // cannot be built with the arguments.
      const std::filesystem::path path = context.OutputFolder() / file;
      if (const auto error = PrepareOutput(path, true)) return StepResult::Fail(*error);
      // This only asks for a capture; the picture is made during the Frame call below, so the
      // request has to come first.
      if (!context.Host().CaptureNextFrame(path))
        return StepResult::Fail("nothing can draw (no renderer open)");
      context.Frame();
      // The capture reports no result of its own to this step, so the file's existence is the
      // proof. That holds only because PrepareOutput removed any picture from an earlier run.
      if (!Storage::Exists(path)) return StepResult::Fail(path.string() + " was not written (see the log)");
      return StepResult::Pass();
    };
  });
  r.Add("dump-ui", "FILE", [](const StepArgs& args) -> StepFn {
    args.Count(1);
    return [file = args.RelativePath(0)](StepContext& context) {
      const std::filesystem::path path = context.OutputFolder() / file;
      // An old dump may stay, because the write below replaces it and reports its own failure.
      if (const auto error = PrepareOutput(path, false)) return StepResult::Fail(*error);
      if (Result<void> written = Storage::WriteFileAtomic(path, DumpUi().dump(2) + "\n"); !written)
        return StepResult::Fail(written.Error());
      return StepResult::Pass();
    };
  });
  r.Add("log", "\"text\"", [](const StepArgs& args) -> StepFn {
    args.Count(1);
    return [text = args.Text(0)](StepContext&) {
      // The text is passed as an argument and not as the format string, so braces in it are
      // printed as they are.
      Log::Info("{}", text);
      return StepResult::Pass();
    };
  });
}

}  // namespace

void AddAppSteps(StepRegistry& registry) {
  AddSetupSteps(registry);
  AddLifeSteps(registry);
  AddOutputSteps(registry);
}

// Fills one registry with the app, input and expect steps; a group added to AddAppSteps is picked
// up here as well.
void AddGenericSteps(StepRegistry& registry) {
  AddAppSteps(registry);
  AddInputSteps(registry);
  AddExpectSteps(registry);
}

}  // namespace platform::script
