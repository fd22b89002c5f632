/*
 * Checks how the random audio player picks a clip for a material and bank, varies the pitch and
 * delays the sound. A request looks for the material among the overrides and falls back to the
 * default bank if the material or the bank id isn't found. The clip returned is compared by
 * pointer, and recordings are used only for the delay. The random generator is seeded before each
 * test, so the draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameLaunch.h"
#include "SoundRecording.h"
#include "foundation/RandomAudioPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace TeamplateGame {
namespace {

using namespace soundtest;
using Clip = std::shared_ptr<platform::AudioClip>;

// The clips sound alike and differ only in name, so tests tell them apart by the returned pointer.
Clip Named(const char* name) { return Tone(name, 400.0, 0.05, 0.1f); }

class RandomAudioPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Launch();
    // A fixed seed keeps the pitch and clip draws the same on each run, which the range checks
    // below rely on.
    platform::Random::Seed(7);
  }
  // A player set up as a scene would: fields filled in before it wakes.
  RandomAudioPlayer& Make(std::vector<MaterialAudioOverride> overrides = {}) {
    platform::GameObject* object = platform::GameObject::Create("Impacts");
    object->SetActive(false);
    auto* player = object->AddComponent<RandomAudioPlayer>();
    player->defaultBank = {"Default", {defaultClip}};
    player->overrides = std::move(overrides);
    object->SetActive(true);
    return *player;
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) game.Engine().Step(1.0f / 60.0f);
  }

  GameLaunch game;
  std::shared_ptr<const platform::Material> mud = std::make_shared<platform::Material>("Mud");
  std::shared_ptr<const platform::Material> rock = std::make_shared<platform::Material>("Rock");
  Clip defaultClip = Named("default");
  Clip soft = Named("soft");
  Clip hard = Named("hard");
  Clip gravel = Named("gravel");
};

TEST_F(RandomAudioPlayerTest, ABankIdCountsOnlyWithinTheMaterialsBanks) {
  RandomAudioPlayer& player = Make({{{mud}, {{"Soft", {soft}}, {"Hard", {hard}}}}});
  // Mud has banks 0 and 1, so 2 is the first id that falls back to the default, as do 5, -1 and
  // any bank of rock. No material at all plays nothing and doesn't fall back.
  const struct {
    const platform::Material* material;
    int bankId;
    Clip expected;
  } cases[] = {
      {mud.get(), 0, soft},        {mud.get(), 1, hard},         {mud.get(), 2, defaultClip},
      {mud.get(), 5, defaultClip}, {mud.get(), -1, defaultClip}, {rock.get(), 0, defaultClip},
      {nullptr, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.material ? c.material->Name() : "none") << " bank " << c.bankId);
    EXPECT_EQ(player.PlayRandomClip(c.material, c.bankId), c.expected);
    EXPECT_EQ(player.m_Audiosource->IsPlaying(), c.expected != nullptr);
    // Without this the sound of one case could make the next appear to be playing.
    player.m_Audiosource->Stop();
  }
}

TEST_F(RandomAudioPlayerTest, ALaterOverrideWinsAndACopiedMaterialPlaysLikeItsOriginal) {
  // Mud is listed in both overrides and takes the later one, while rock keeps the first.
  RandomAudioPlayer& player = Make({{{mud, rock}, {{"Soft", {soft}}}}, {{mud}, {{"Gravel", {gravel}}}}});
  EXPECT_EQ(player.PlayRandomClip(mud.get(), 0), gravel);
  EXPECT_EQ(player.PlayRandomClip(rock.get(), 0), soft);
  // The copy has another address than the original, so matching by pointer alone would miss it and
  // play the default.
  const platform::Material rendererCopy(*mud);
  EXPECT_EQ(player.PlayRandomClip(&rendererCopy, 0), gravel);
}

TEST_F(RandomAudioPlayerTest, PitchStaysWithinTheRangeAndIsOneWhenNotRandomized) {
  RandomAudioPlayer& player = Make();
  std::set<float> pitches;
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(player.PlayRandomClip(), defaultClip);
    const float pitch = player.m_Audiosource->Pitch();
    EXPECT_GE(pitch, 0.8f);
    EXPECT_LE(pitch, 1.2f);
    pitches.insert(pitch);
  }
  // The spread is checked as well as the limits: over 200 draws the pitch must come close to both
  // 0.8 and 1.2, which a fixed or narrow value wouldn't.
  EXPECT_GT(pitches.size(), 100u) << "the pitch is drawn anew for every play";
  EXPECT_LT(*pitches.begin(), 0.85f);
  EXPECT_GT(*pitches.rbegin(), 1.15f);
  player.randomizePitch = false;
  player.PlayRandomClip();
  EXPECT_EQ(player.m_Audiosource->Pitch(), 1.0f);
}

TEST_F(RandomAudioPlayerTest, EmptyBanksAndEntriesPlayNothing) {
  // A bank that exists but has no usable clip gives null. It doesn't fall back, although the
  // default bank still holds a clip at this point.
  RandomAudioPlayer& player = Make({{{mud}, {{"Empty", {}}, {"Holes", {nullptr}}}}});
  EXPECT_EQ(player.PlayRandomClip(mud.get(), 0), nullptr);
  EXPECT_EQ(player.PlayRandomClip(mud.get(), 1), nullptr);
  player.defaultBank.clips.clear();
  EXPECT_EQ(player.PlayRandomClip(), nullptr);
  EXPECT_EQ(player.clip(), nullptr);
  EXPECT_FALSE(player.m_Audiosource->IsPlaying());
}

TEST_F(RandomAudioPlayerTest, PlaysEveryClipOfABankOnTheSfxGroupAfterTheDelay) {
  const Clip clips[] = {Named("a"), Named("b"), Named("c")};
  RandomAudioPlayer& player = Make();
  player.defaultBank.clips.assign(std::begin(clips), std::end(clips));
  EXPECT_EQ(player.m_Audiosource->OutputAudioMixerGroup()->Name(), "SFX");
  std::set<Clip> played;
  // With three equally likely clips, the chance that 60 draws miss one is below one in a billion.
  for (int i = 0; i < 60; ++i) played.insert(player.PlayRandomClip());
  EXPECT_EQ(played.size(), 3u);
  EXPECT_EQ(player.clip(), *played.find(player.clip()));

  player.m_Audiosource->Stop();
  // Lets the stopped sound die away before the recording starts, so the silence check isn't
  // disturbed.
  Run(0.1);
  player.playDelay = 0.5f;
  platform::Service<platform::AudioSystem>().NullDevice()->StartRecording();
  player.PlayRandomClip();
  // After 0.4 s of the 0.5 s delay nothing may be heard yet. The further 0.2 s below goes past the
  // delay and the clip's 0.05 s.
  Run(0.4);
  EXPECT_TRUE(player.m_Audiosource->IsPlaying()) << "waiting for its delay counts as playing";
  EXPECT_LT(Rms(Heard()), 1e-6);
  Run(0.2);
  // Measures only from the half-second mark, where the sound is due to start.
  EXPECT_GT(Rms(Heard(), static_cast<std::size_t>(0.5 * kRate)), 0.01);
}

}  // namespace
}  // namespace TeamplateGame
