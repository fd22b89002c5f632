/*
 * Plays generated tones through the music controller and identifies the current track from
 * recorded sound, not from the controller's own state alone. Three tracks have distinct
 * frequencies, so measuring the pitch of a recording tells which one was playing, and its RMS
 * tells how loud it was. Listening steps the engine and restarts the recording, so each
 * measurement also moves the music forward, which matters for the short tracks. The last two tests
 * leave playback aside and check how the manager loads and chooses playlists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameLaunch.h"
#include "SoundRecording.h"
#include "foundation/MusicDataManager.h"
#include "foundation/MusicPlayController.h"
#include "platform/base/LogCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace TeamplateGame {
namespace {

using namespace soundtest;

// Far enough apart for the 5% tolerance in Track: the accepted bands are 285 to 315, 475 to 525
// and 665 to 735 Hz, which don't overlap.
constexpr double kTrackHz[] = {300.0, 500.0, 700.0};
constexpr float kAmplitude = 0.2f;  // quiet enough for the limiter to stay out of the way

// Track i carries the name "Track" plus i and the i-th frequency, so names, indexes and heard
// pitch can be matched.
std::vector<MusicData> ThreeTracks(double seconds) {
  std::vector<MusicData> tracks;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Track" + std::to_string(i);
    tracks.push_back({name, Tone(name, kTrackHz[i], seconds, kAmplitude)});
  }
  return tracks;
}

// The music objects as a scene would set them up: an inactive object filled in, then shown.
class MusicPlayControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { game.Launch(); }

  MusicPlayController& Start(std::vector<MusicData> playlist) {
    platform::GameObject* object = platform::GameObject::Create("Music");
    object->SetActive(false);
    auto* data = object->AddComponent<MusicDataManager>();
    // With no file name the manager keeps the playlist given here and doesn't load the one from
    // the content.
    data->playlistsFile.clear();
    data->allMusicData = std::move(playlist);
    auto* controller = object->AddComponent<MusicPlayController>();
    object->SetActive(true);
    // Recording begins before the first frame, so a test that never restarts it hears the music
    // from its very start.
    platform::Service<platform::AudioSystem>().NullDevice()->StartRecording();
    Frame();
    return *controller;
  }
  void Frame() { game.Engine().Step(1.0f / 60.0f); }
  void Run(double seconds) {
    // Adding one half rounds to the nearest frame count, so 0.1 s gives 6 frames even if the
    // product falls slightly short.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame();
  }
  // Which track sounds over the next 0.1 s (-1: silence or none of them).
  int TrackHeard() {
    // Starts a new recording, so what was recorded before is no longer available to the test.
    platform::Service<platform::AudioSystem>().NullDevice()->StartRecording();
    Run(0.1);
    return Track(Heard(), kRate / 30);  // past the previous track's fade-out
  }
  static int Track(const std::vector<float>& heard, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    // Silence is sorted out first because it has no meaningful frequency.
    if (Rms(heard, from, to) < 1e-4) return -1;
    const double hz = Frequency(heard, from, to);
    for (int i = 0; i < 3; ++i)
      if (std::abs(hz - kTrackHz[i]) < 0.05 * kTrackHz[i]) return i;
    return -1;
  }
  // RMS of whatever sounds over the next 0.1 s.
  double LevelHeard() {
    platform::Service<platform::AudioSystem>().NullDevice()->StartRecording();
    Run(0.1);
    // Leaves out the first thirtieth of a second, as TrackHeard does, so a fade between tracks
    // doesn't distort the level.
    return Rms(Heard(), kRate / 30);
  }
  GameLaunch game;
};

TEST_F(MusicPlayControllerTest, PlaysTheCurrentPlaylistOnTheMusicGroup) {
  MusicPlayController& music = Start(ThreeTracks(5.0));
  EXPECT_EQ(music.LengthAary(), 3);
  EXPECT_EQ(music.audioSource->OutputAudioMixerGroup()->Name(), "Music");
  EXPECT_TRUE(music.audioSource->IsPlaying());
  EXPECT_EQ(TrackHeard(), 0);
  EXPECT_EQ(music.GetNameShely(2), "Track2");
}

// The playlist is a ring in both directions: next from 2 gives 0, and previous from 0 gives 2.
TEST_F(MusicPlayControllerTest, NextFourTimesGivesOneTwoZeroOneAndPreviousFromZeroGivesTwo) {
  MusicPlayController& music = Start(ThreeTracks(5.0));
  std::vector<int> heard;
  for (int i = 0; i < 4; ++i) {
    music.NextPlayShely();
    heard.push_back(TrackHeard());
  }
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 0, 1}));
  // Puts the index back to 0, so the backward sequence starts from a known track.
  music.SelectShely(0);
  heard.clear();
  for (int i = 0; i < 4; ++i) {
    music.PreviousPlayShely();
    heard.push_back(TrackHeard());
  }
  EXPECT_EQ(heard, (std::vector<int>{2, 1, 0, 2}));
}

TEST_F(MusicPlayControllerTest, AFinishedTrackGivesWayToTheNextAndThePlaylistWraps) {
  // Six tracks' worth of time, 1.2 s for 0.2 s tracks, leaves room for the five that are compared.
  Start(ThreeTracks(0.2));
  Run(1.2);
  const std::vector<float> heard = Heard();
  std::vector<int> order;
  // Cuts the recording into blocks of 400 samples and names the track in each. Blocks without a
  // clear track, such as those where two tones meet, are dropped, and repeats are merged, which
  // leaves the order of play.
  for (std::size_t from = 0; from + 400 <= heard.size(); from += 400) {
    const int track = Track(heard, from, from + 400);
    if (track >= 0 && (order.empty() || order.back() != track)) order.push_back(track);
  }
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(MusicPlayControllerTest, TheFirstTrackPlaysAtHalfTheAmplitudeOfLaterOnes) {
  MusicPlayController& music = Start(ThreeTracks(5.0));
  const double first = LevelHeard();
  // Choosing the same clip again keeps the waveform equal, so the ratio of the two levels comes
  // from the volume alone.
  music.SelectShely(0);  // the same clip, now as a later track
  const double later = LevelHeard();
  ASSERT_GT(first, 0.0);
  EXPECT_NEAR(later / first, 2.0, 0.01);
  // Shows that the level stays the same from here on and doesn't double with each change.
  music.NextPlayShely();
  EXPECT_NEAR(LevelHeard() / later, 1.0, 0.01);
}

TEST_F(MusicPlayControllerTest, MutingSilencesWithoutStoppingOrSkipping) {
  MusicPlayController& music = Start(ThreeTracks(0.5));
  // By the last check below about 0.62 s have run: one frame, two listens of 0.1 s and the 0.4 s.
  // That is past the end of the 0.5 s first track and inside the second.
  music.MusicOff(true);
  EXPECT_LT(LevelHeard(), 1e-4);
  EXPECT_TRUE(music.audioSource->IsPlaying());
  music.MusicOff(false);
  EXPECT_EQ(TrackHeard(), 0) << "the track went on while muted and has not been skipped";
  Run(0.4);
  EXPECT_EQ(TrackHeard(), 1) << "the position ran on while muted, so the track ended on time";
}

TEST_F(MusicPlayControllerTest, OutOfRangeSelectionsAreRefusedAndLogged) {
  MusicPlayController& music = Start(ThreeTracks(5.0));
  music.NextPlayShely();
  // With three tracks 3 is the first index past the end, and -1 is the first one before the start.
  for (int32_t bad : {3, -1, 100}) {
    SCOPED_TRACE(bad);
    platform::LogCapture log;
    music.SelectShely(bad);
    EXPECT_EQ(music.GetNameShely(bad), "");
    // One message comes from SelectShely and one from GetNameShely. The capture is made anew for
    // each value, so the counts don't add up.
    EXPECT_EQ(log.Count("the playlist has 3 tracks"), 2);
    EXPECT_EQ(TrackHeard(), 1) << "the playing track goes on";
    EXPECT_EQ(music.index, 1);
  }
  music.SelectShely(2);
  EXPECT_EQ(TrackHeard(), 2);
  EXPECT_EQ(music.index, 2);
}

TEST_F(MusicPlayControllerTest, EmptyOrFailedPlaylistsLogOnceAndPlayNothing) {
  const struct {
    // A list whose clips are null must behave like an empty one, down to a length of 0.
    const char* name;
    std::vector<MusicData> playlist;
  } cases[] = {
      {"empty", {}},
      {"every track failed", {{"Lost", nullptr}, {"Gone", nullptr}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Created before the controller starts, so the single message is counted whether it comes at
    // start or from the later calls.
    platform::LogCapture log;
    MusicPlayController& music = Start(c.playlist);
    music.NextPlayShely();
    music.PreviousPlayShely();
    Run(0.5);
    EXPECT_EQ(log.Count("no playable track"), 1);
    EXPECT_FALSE(music.audioSource->IsPlaying());
    EXPECT_LT(Rms(Heard()), 1e-6);
    EXPECT_EQ(music.LengthAary(), 0);
    platform::DestroyImmediate(&music.gameObject());
  }
}

TEST_F(MusicPlayControllerTest, AFailedTrackIsSkippedAndNamesFollowThePlayableOnes) {
  std::vector<MusicData> tracks = ThreeTracks(5.0);
  // Placed between Track0 and Track1, the broken entry would shift the indexes if it were counted.
  // Index 1 must still mean Track1.
  tracks.insert(tracks.begin() + 1, MusicData{"Broken", nullptr});
  MusicPlayController& music = Start(tracks);
  EXPECT_EQ(music.LengthAary(), 3);
  EXPECT_EQ(music.GetNameShely(1), "Track1");
  music.NextPlayShely();
  EXPECT_EQ(TrackHeard(), 1);
}

TEST_F(MusicPlayControllerTest, TheManagerChoosesThePlaylistAndReadsTheContentFile) {
  platform::GameObject* object = platform::GameObject::Create("MusicData");
  object->SetActive(false);
  auto* data = object->AddComponent<MusicDataManager>();
  // Chosen before the object is activated, because the current list is settled when the manager
  // wakes. The file name keeps its default, so the lists come from the game's content.
  data->homeSceneMusic = HomeSceneMusic::HomeSceneMusic;
  object->SetActive(true);
  ASSERT_EQ(data->allMusicData.size(), 5u);
  ASSERT_EQ(data->homeMusicData.size(), 2u);
  EXPECT_EQ(data->CurrentMusicData().size(), 2u);
  EXPECT_EQ(data->CurrentMusicData()[0].name, "Harbour Lights");
  for (const MusicData& track : data->allMusicData) EXPECT_NE(track.audioClip, nullptr) << track.name;
  data->homeSceneMusic = HomeSceneMusic::AllMusic;
  // Changing the choice alone doesn't replace the current list. This call applies it.
  data->SetCurrentMusicDataArray();
  EXPECT_EQ(data->CurrentMusicData()[0].name, "Open Road");
}

TEST_F(MusicPlayControllerTest, DamagedPlaylistFilesLeaveNoMusicAndSayWhich) {
  const struct {
    const char* name;
    const char* text;  // null: no file at all
    // The number of tracks expected in the main list after loading. It also gives the expected
    // result, since loading succeeds if it is above 0.
    std::size_t all;
    const char* logged;
  } cases[] = {
      {"missing", nullptr, 0, "not read"},
      {"not JSON", "{\"allMusic\": [", 0, "are damaged"},
      {"no home list", R"({"allMusic": []})", 0, "are damaged"},
      {"list of the wrong type",
       R"({"allMusic": {"name": "A", "file": "music/open_road.mid"}, "homeMusic": []})", 0, "are damaged"},
      {"a track that cannot load",
       R"({"allMusic": [{"name": "Gone", "file": "music/none.mid"}, {"name": "Open Road", "file": "music/open_road.mid"}],
           "homeMusic": []})",
       1, "\"Gone\" left out"},
  };
  const std::string file = game.File("playlists.json").string();
  MusicDataManager data;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's file so that each case starts without one. Removing a file that
    // doesn't exist is not an error.
    std::filesystem::remove(file);
    if (c.text) game.Write("playlists.json", c.text);
    platform::LogCapture log;
    EXPECT_EQ(data.LoadPlaylists(file), c.all > 0);
    EXPECT_EQ(data.allMusicData.size(), c.all);
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    if (c.all == 0) {
      // When nothing could be loaded, the error must name the file so that it can be found.
      EXPECT_TRUE(log.Contains(platform::LogLevel::Error, file));
    }
  }
}

}  // namespace
}  // namespace TeamplateGame
