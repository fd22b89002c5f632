// How smoothly a car's copy follows its owner: two headless games (paced to the wall clock)
// meet on tidecross-server, each through its own UDP proxy, both drive, and both trace every
// car once a frame. Each copy's pose is compared with its owner's at the same monotonic time
// (the owner's trace interpolated), at 0% loss and at 10% loss, with the same delay:
//   error p50 / p95 / max   metres between the copy and its owner
//   jumps                   frames in which a copy moved 15 m or more (a snap) that its owner
//                           did not (an owner's respawn, followed by its copy, is counted apart)
//   accel p99 ratio         the copy's 99th-percentile acceleration over its owner's
// The goal at 10% loss: no jump, and an error p95 within 1.5x the loss-free one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameBinary.h"
#include "GameProcess.h"
#include "UdpProxy.h"
#include "common/RatioReporter.h"
#include "support/TempFolder.h"

namespace {

using e2e::GameProcess;
using Clock = GameProcess::Clock;

struct Sample {
  double t;
  glm::vec3 at;
};
// Car view id → its poses in one process, in time order.
using Trace = std::map<int, std::vector<Sample>>;

struct Figures {
  double p50 = 0, p95 = 0, max = 0, accelRatio = 0;
  int jumps = 0;     // a copy's snaps its owner did not make
  int followed = 0;  // a copy's snaps after its owner's own (a respawn)
  int samples = 0;
};

constexpr float kJump = 15.0f;

// Whether the owner itself moved kJump or more in one frame during the second before t.
bool Teleported(const std::vector<Sample>& owner, double t) {
  for (std::size_t i = 1; i < owner.size(); ++i)
    if (owner[i].t <= t && owner[i].t >= t - 1.0 && glm::distance(owner[i].at, owner[i - 1].at) >= kJump)
      return true;
  return false;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5))];
}

// The owner's pose at time t, interpolated between its samples; false outside them.
bool At(const std::vector<Sample>& owner, double t, glm::vec3& at) {
  const auto next =
      std::lower_bound(owner.begin(), owner.end(), t, [](const Sample& s, double v) { return s.t < v; });
  if (next == owner.begin() || next == owner.end()) return false;
  const Sample& before = *(next - 1);
  const float f = float((t - before.t) / std::max(1e-9, next->t - before.t));
  at = glm::mix(before.at, next->at, f);
  return true;
}

// Accelerations (m/s²) along a trace, from second differences over the real frame times.
std::vector<double> Accelerations(const std::vector<Sample>& trace) {
  std::vector<double> out;
  for (std::size_t i = 1; i + 1 < trace.size(); ++i) {
    const double dt = (trace[i + 1].t - trace[i - 1].t) / 2.0;
    if (dt <= 0.0) continue;
    const glm::vec3 v0 = (trace[i].at - trace[i - 1].at) / float(trace[i].t - trace[i - 1].t);
    const glm::vec3 v1 = (trace[i + 1].at - trace[i].at) / float(trace[i + 1].t - trace[i].t);
    out.push_back(glm::length(v1 - v0) / dt);
  }
  return out;
}

// One player's game: its data folder, its proxy, and what it traced.
struct Game {
  std::string nick;
  std::filesystem::path data;
  std::unique_ptr<platform::net::test::UdpProxy> proxy;
  std::unique_ptr<GameProcess> process;
  int actor = 0;
  Trace owned, copies;

  void Read() {
    for (const std::string& line : process->Lines()) {
      if (line.rfind("{\"actor\"", 0) != 0 || line.find("\"trace\"") == std::string::npos) continue;
      const nlohmann::json frame = nlohmann::json::parse(line, nullptr, false);
      if (frame.is_discarded()) continue;
      actor = frame["actor"];
      for (const nlohmann::json& car : frame["cars"]) {
        const Sample s{frame["trace"].get<double>(),
                       {car[2].get<float>(), car[3].get<float>(), car[4].get<float>()}};
        (car[1].get<int>() == actor ? owned : copies)[car[0].get<int>()].push_back(s);
      }
    }
  }
};

std::string Script(const std::vector<std::string>& pieces, const std::map<std::string, std::string>& values) {
  std::string script;
  for (const std::string& piece : pieces)
    script += e2e::ReadFile(std::string(TIDECROSS_E2E_SCRIPTS) + "/online/" + piece + ".script");
  for (const auto& [key, value] : values)
    for (std::size_t at; (at = script.find("{" + key + "}")) != std::string::npos;)
      script.replace(at, key.size() + 2, value);
  return script;
}

// Both games through proxies with `loss`, a run of `seconds` traced; nullopt-like empty
// figures (samples 0) when the run failed, with the reason on stderr.
Figures Run(double loss, int seconds) {
  TempFolder folder;
  GameProcess server("server", TIDECROSS_SERVER_BINARY,
                     {"--bind", "127.0.0.1", "--port", "0", "--status-seconds", "3600"});
  std::uint16_t port = 0;
  e2e::ReadUntil(
      {&server},
      [&] {
        for (const std::string& line : server.Lines())
          if (line.rfind("listening on ", 0) == 0)
            port = std::uint16_t(std::stoi(line.substr(line.rfind(':') + 1)));
        return port != 0;
      },
      Clock::now() + std::chrono::seconds(30));
  if (port == 0) {
    std::fprintf(stderr, "smoothness: the room server did not start\n%s", server.Output().c_str());
    return {};
  }
  const std::map<std::string, std::string> common{
      {"CARS", "2"}, {"TRACE", std::to_string(seconds) + "s"}, {"SIZE", "1280x720"}};
  Game games[2] = {{"Ana", folder / "Ana"}, {"Badr", folder / "Badr"}};
  for (int i = 0; i < 2; ++i) {
    Game& g = games[i];
    std::filesystem::create_directories(g.data);
    g.proxy = std::make_unique<platform::net::test::UdpProxy>(port, loss, 10, 30, 100u + std::uint32_t(i));
    std::ofstream(g.data / "NetworkSettings") << "server = 127.0.0.1:" << g.proxy->Port() << "\n";
    std::map<std::string, std::string> values = common;
    values["NICK"] = g.nick;
    values["SEED"] = std::to_string(41 + i);
    const std::vector<std::string> pieces{"home-online", "sync-login", i == 0 ? "sync-host" : "sync-guest",
                                          "trace"};
    const std::filesystem::path file = folder / (g.nick + ".script");
    std::ofstream(file) << Script(pieces, values);
    g.process = std::make_unique<GameProcess>(
        g.nick, TIDECROSS_GAME_BINARY,
        std::vector<std::string>{"--script", file.string(), "--headless", "--real-time", "--data-dir",
                                 g.data.string(), "--screenshot-dir", (folder / "shots").string()},
        std::vector<std::string>{"SDL_VIDEODRIVER=offscreen", "TIDECROSS_AUDIO=null"});
  }
  const auto deadline = Clock::now() + std::chrono::seconds(120 + seconds);
  // The guest's quick play waits until the host's room is there.
  e2e::ReadUntil(
      {games[0].process.get(), games[1].process.get()},
      [&] {
        const auto& lines = games[0].process->Lines();
        return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
          return l.find("\"room\":\"Harbour\"") != std::string::npos;
        });
      },
      deadline);
  std::ofstream(games[1].data / "room-made") << "go";
  for (Game& g : games) {
    const int status = g.process->WaitExit(deadline);
    if (status != 0) {
      std::fprintf(stderr, "smoothness: %s's run ended with %d\n%s", g.nick.c_str(), status,
                   g.process->Output().c_str());
      return {};
    }
    g.Read();
  }

  Figures figures;
  std::vector<double> errors, copyAccel, ownerAccel;
  for (const Game& watcher : games)
    for (const auto& [id, copy] : watcher.copies) {
      const Game& owner = &watcher == &games[0] ? games[1] : games[0];
      const auto own = owner.owned.find(id);
      if (own == owner.owned.end()) continue;
      for (std::size_t i = 0; i < copy.size(); ++i) {
        glm::vec3 truth;
        if (At(own->second, copy[i].t, truth)) errors.push_back(glm::distance(copy[i].at, truth));
        if (i > 0 && glm::distance(copy[i].at, copy[i - 1].at) >= kJump) {
          if (Teleported(own->second, copy[i].t))
            ++figures.followed;
          else
            ++figures.jumps;
        }
      }
      const std::vector<double> c = Accelerations(copy), o = Accelerations(own->second);
      copyAccel.insert(copyAccel.end(), c.begin(), c.end());
      ownerAccel.insert(ownerAccel.end(), o.begin(), o.end());
    }
  figures.samples = int(errors.size());
  figures.p50 = Percentile(errors, 0.50);
  figures.p95 = Percentile(errors, 0.95);
  figures.max = errors.empty() ? 0.0 : *std::max_element(errors.begin(), errors.end());
  const double ownerP99 = Percentile(ownerAccel, 0.99);
  figures.accelRatio = ownerP99 > 0.0 ? Percentile(copyAccel, 0.99) / ownerP99 : 0.0;
  return figures;
}

void BM_Smoothness(benchmark::State& state) {
  const double loss = double(state.range(0)) / 100.0;
  Figures figures;
  for (auto _ : state) figures = Run(loss, 10);
  if (figures.samples == 0) {
    state.SkipWithError("the run failed (see above)");
    return;
  }
  state.counters["p50_m"] = figures.p50;
  state.counters["p95_m"] = figures.p95;
  state.counters["max_m"] = figures.max;
  state.counters["jumps"] = figures.jumps;
  state.counters["followed"] = figures.followed;
  state.counters["accel_p99_ratio"] = figures.accelRatio;
  state.counters["samples"] = figures.samples;
}
BENCHMARK(BM_Smoothness)->Arg(0)->Arg(10)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunAndReport(argc, argv, [](const bench::RatioReporter& r) {
    const std::string clean = "BM_Smoothness/0/iterations:1/real_time";
    const std::string lossy = "BM_Smoothness/10/iterations:1/real_time";
    for (const std::string& run : {clean, lossy})
      std::printf(
          "smoothness %s: error p50 %.3f m  p95 %.3f m  max %.3f m  jumps %.0f (after the owner's own: %.0f)"
          "  accel p99 copy/owner %.2f\n",
          run.c_str(), r.Counter(run, "p50_m"), r.Counter(run, "p95_m"), r.Counter(run, "max_m"),
          r.Counter(run, "jumps"), r.Counter(run, "followed"), r.Counter(run, "accel_p99_ratio"));
    if (const double base = r.Counter(clean, "p95_m"); base > 0.0) {
      const double ratio = r.Counter(lossy, "p95_m") / base;
      std::printf(
          "ratio error p95 at 10%% loss / at 0%% %6.2f  (goal: 1.50 or less and no jump at 10%%: %s)\n",
          ratio, ratio <= 1.5 && r.Counter(lossy, "jumps") == 0 ? "met" : "missed");
    }
  });
}
