/*
 * Plays clips through the real mixer library on simulated time and checks what a source reports
 * against what its mixer channel does. The tests write their own WAV files, load them as clips,
 * hand them to a source and step the world by a known number of frames. Most run on a headless
 * engine, whose mixer is open but silent; the device tests build a windowed engine of their own. A
 * source that is not playing reports channel -1, so tests that ask the mixer later note the
 * channel first.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

// Low byte first, the order in which WAV files store their numbers.
void put16(std::ofstream& out, std::uint16_t v) {
  out.put(char(v & 0xff)).put(char(v >> 8));
}
void put32(std::ofstream& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
}

// A mono 16-bit tone of `seconds` at the mixer's own rate, so that its length survives decoding exactly.
std::filesystem::path writeTone(const std::filesystem::path& dir, const std::string& name, float seconds) {
  const std::uint32_t rate = 44100;
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
  const std::filesystem::path path = dir / name;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, followed by 2 bytes per mono frame.
  put32(out, 36 + frames * 2);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, rate);
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) {
    // Going through a signed 16-bit value keeps the bit pattern of the negative half of the wave;
    // converting a negative double straight to unsigned is undefined.
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * std::sin(i * 0.0627))));
  }
  return path;
}

AudioSource* makeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
  GameObject* go = GameObject::Create("speaker");
  // The object is inactive while the source is set up, because playOnAwake starts out on and would
  // play the clip before it could be cleared.
  go->SetActive(false);
  auto* source = go->AddComponent<AudioSource>(std::move(clip));
  source->loop = loop;
  source->playOnAwake = false;
  go->SetActive(true);
  return source;
}

class AudioTest : public ::testing::Test {
 protected:
  test::TestWorld world;
  const std::filesystem::path& dir() const { return world.dataDir(); }
};

struct BadFile {
  const char* name;
  const char* contents;  // null: no file at all
  const char* said;
};
class AudioBadFile : public AudioTest, public ::testing::WithParamInterface<BadFile> {};

// A failed load gives a null clip, and a source holding that null must take Play() and stay
// stopped.
TEST_P(AudioBadFile, WarnsAndPlaysNothing) {
  const BadFile c = GetParam();
  const auto path = dir() / c.name;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load.
  if (c.contents != nullptr) std::ofstream(path) << c.contents;
  test::LogCapture log;
  std::shared_ptr<AudioClip> clip = AudioClip::Load(path);
  EXPECT_EQ(clip, nullptr);
  EXPECT_TRUE(log.contains(c.said));
  AudioSource* source = makeSource(clip);
  source->Play();
  world.frames(30);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(source->channel(), -1);
}

INSTANTIATE_TEST_SUITE_P(Files, AudioBadFile,
                         ::testing::Values(BadFile{"missing.wav", nullptr, "not found"},
                                           BadFile{"broken.ogg", "this is not a sound", "cannot be read"}),
                         [](const auto& p) {
                           return p.index == 0 ? std::string("Missing") : std::string("Garbage");
                         });

// A WAV file in the mixer's rate is measured from its header and decoded only when it first plays: the
// length it is given must be the one decoding gives, whatever its layout.
struct ToneLayout {
  std::uint16_t channels;
  std::uint16_t bits;
  float seconds;
  std::uint32_t rate;
};
class AudioMeasured : public AudioTest, public ::testing::WithParamInterface<ToneLayout> {};

TEST_P(AudioMeasured, AClipMeasuredFromItsHeaderHasTheLengthDecodingGives) {
  const ToneLayout t = GetParam();
  const std::uint32_t rate = t.rate;
  const auto frames = static_cast<std::uint32_t>(std::lround(t.seconds * rate));
  // One frame takes the bytes of one sample times the channels: 1.3 s of 16-bit stereo at 44100 is
  // 57330 frames of 4 bytes, 229320 in all.
  const std::uint32_t bytes = frames * t.channels * (t.bits / 8u);
  const auto path = dir() / "tone.wav";
  {
    // The stream lives in a block of its own, so the file is flushed and closed before it is
    // loaded.
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The extra 12 bytes are the LIST chunk, 8 of header and 4 of content. RIFF pads chunks of odd
    // length; the layouts listed below give even byte counts, so no pad byte is written.
    put32(out, 36 + 12 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, t.channels);
    put32(out, rate);
    put32(out, rate * t.channels * (t.bits / 8u));
    put16(out, static_cast<std::uint16_t>(t.channels * (t.bits / 8u)));
    put16(out, t.bits);
    out.write("LIST", 4);  // a chunk the reader must step over
    put32(out, 4);
    out.write("INFO", 4);
    out.write("data", 4);
    put32(out, bytes);
    // The samples are arbitrary bytes, as only the length matters here.
    for (std::uint32_t i = 0; i < bytes; ++i) out.put(static_cast<char>(i * 37));
  }
  auto clip = AudioClip::Load(path);
  ASSERT_NE(clip, nullptr);
  // The load must have stopped at the header; otherwise the length check below would compare one
  // decoding with another.
  EXPECT_FALSE(clip->decoded());
  // Decodes the same file directly with the library, as the measure for the clip's own length.
  Mix_Chunk* decoded = Mix_LoadWAV(path.c_str());
  ASSERT_NE(decoded, nullptr);
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
  // The decoded data is in the mixer's output format, not the file's, so the frame size comes from
  // the opened device's settings.
  const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  const float expected =
      static_cast<float>(decoded->alen) / static_cast<float>(bytesPerFrame) / static_cast<float>(frequency);
  Mix_FreeChunk(decoded);
  // Exact equality is meant: the length worked out from the header must match the decoded one to
  // the last bit.
  EXPECT_EQ(clip->length(), expected);
  AudioSource* source = makeSource(clip);
  source->Play();
  EXPECT_TRUE(clip->decoded());
  EXPECT_NE(clip->chunk(), nullptr);
}

// The last two layouts are not at 44100, so they also cover a length that has to follow the
// mixer's conversion of the rate.
INSTANTIATE_TEST_SUITE_P(Layouts, AudioMeasured,
                         ::testing::Values(ToneLayout{1, 16, 0.25f, 44100}, ToneLayout{2, 16, 1.3f, 44100},
                                           ToneLayout{1, 8, 0.7f, 44100}, ToneLayout{2, 8, 0.01f, 44100},
                                           ToneLayout{1, 16, 2.1f, 22050}, ToneLayout{1, 16, 0.3f, 11025}));

// Its header promises more than the file holds: the decoder decides what is left of it, at once.
TEST_F(AudioTest, AWavFileCutShortIsDecodedWhenItIsLoaded) {
  const auto path = writeTone(dir(), "cut.wav", 0.5f);
  // Half of 44144 bytes leaves 22028 of sound after the 44-byte header, or 11014 frames, just
  // under 0.25 s.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  auto clip = AudioClip::Load(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->decoded());
  EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
}

TEST_F(AudioTest, ClipsAreMeasuredAndSharedPerPath) {
  const auto path = writeTone(dir(), "click.wav", 0.25f);
  auto clip = AudioClip::Load(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.25f, 1e-3f);
  // Equal pointers: a second load of a path gives the clip already there.
  EXPECT_EQ(AudioClip::Load(path), clip);
  EXPECT_TRUE(world.engine().system<AudioSystem>().mixerOpen());
  EXPECT_FALSE(world.engine().system<AudioSystem>().audible());  // a headless engine is silent
}

class AudioEnd : public AudioTest, public ::testing::WithParamInterface<float> {};

// The game speed is the test's parameter, and the same frame counts must hold at 0, 1 and 2.
TEST_P(AudioEnd, ANonLoopingClipStopsAtItsEndOnRealTimeWhateverTheGameSpeed) {
  auto clip = AudioClip::Load(writeTone(dir(), "shot.wav", 0.5f));
  AudioSource* source = makeSource(clip);
  Time::setTimeScale(GetParam());
  source->Play();
  ASSERT_GE(source->channel(), 0);
  // Kept aside because the source lets go of its channel at the end, and the mixer is still to be
  // asked whether it stopped.
  const int channel = source->channel();
  EXPECT_NE(Mix_Playing(channel), 0);
  world.frames(24);  // 0.4 s
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4f, 1e-3f);
  // 36 frames in all, 0.6 s, which is past the end of the 0.5 s clip.
  world.frames(12);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_EQ(source->channel(), -1);
  EXPECT_EQ(Mix_Playing(channel), 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AudioEnd, ::testing::Values(1.0f, 0.0f, 2.0f),
                         [](const auto& p) { return "scale" + std::to_string(int(p.param)); });

TEST_F(AudioTest, ALoopingClipWrapsAndKeepsItsChannel) {
  auto clip = AudioClip::Load(writeTone(dir(), "loop.wav", 1.0f));
  AudioSource* source = makeSource(clip, true);
  source->Play();
  const int channel = source->channel();
  world.frames(150);  // 2.5 s
  EXPECT_TRUE(source->isPlaying());
  // 2.5 s into a 1 s loop is two full rounds and a half.
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  EXPECT_EQ(source->channel(), channel);
  EXPECT_NE(Mix_Playing(channel), 0);
}

TEST_F(AudioTest, MutedMusicKeepsPlayingAndIsHeardAgainFromWhereItGot) {
  auto music = AudioClip::Load(writeTone(dir(), "music.wav", 10.0f));
  AudioSource* source = makeSource(music, true);
  source->Play();
  const int channel = source->channel();
  ASSERT_GE(channel, 0);
  world.frames(60);
  source->mute = true;
  // The mute flag reaches the channel's volume on the next frame, so one has to run before the
  // mixer is asked.
  world.frames(1);
  // A volume of -1 only asks for the present value and changes nothing.
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  world.frames(119);  // three seconds in all
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NE(Mix_Playing(channel), 0);
  EXPECT_NEAR(source->time(), 3.0f, 1e-3f);
  source->mute = false;
  world.frames(1);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
  EXPECT_EQ(source->channel(), channel);
  // The frame after unmuting counts too: 181 frames since the start.
  EXPECT_NEAR(source->time(), 3.0f + 1.0f / 60.0f, 1e-3f);
}

TEST_F(AudioTest, PauseHoldsThePositionAndStopEndsEverything) {
  auto music = AudioClip::Load(writeTone(dir(), "music.wav", 5.0f));
  auto coin = AudioClip::Load(writeTone(dir(), "coin.wav", 0.2f));
  AudioSource* source = makeSource(music, true);
  source->Play();
  world.frames(30);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  world.frames(60);
  // Half a second was played before the pause, and the 60 frames since must not have added to it.
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  source->UnPause();
  world.frames(30);
  EXPECT_NEAR(source->time(), 1.0f, 1e-3f);
  source->PlayOneShot(coin);
  // The 0.2 s coin is only halfway through, so Stop() has to end a one-shot as well as the music.
  world.frames(6);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->channel(), -1);
  // A one-shot alone keeps a source playing until it ends.
  source->PlayOneShot(coin, 0.5f);
  EXPECT_TRUE(source->isPlaying());
  // 13 frames are about 0.217 s, just past the end of the coin.
  world.frames(13);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, HidingStopsASourceAndShowingPlaysItOnAwakeFromTheStart) {
  auto clip = AudioClip::Load(writeTone(dir(), "pickup.wav", 2.0f));
  GameObject* tmpl = GameObject::CreateTemplate("chest");
  // Left with its default of playing on awake; the template itself must stay quiet while the copy
  // starts at once.
  tmpl->AddComponent<AudioSource>(clip);
  GameObject* copy = Instantiate(tmpl, Vector3(0.0f), math::Identity());
  auto* source = copy->GetComponent<AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(tmpl->GetComponent<AudioSource>()->isPlaying());
  world.frames(30);
  copy->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->channel(), -1);
  copy->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  // Hidden after half a second, the clip starts over when shown instead of going on from there.
  EXPECT_EQ(source->time(), 0.0f);
}

struct DriverCase {
  const char* driver;  // SDL_AUDIODRIVER of a windowed run
  const char* said;
};
class AudioDevice : public ::testing::TestWithParam<DriverCase> {};

TEST_P(AudioDevice, AWindowedRunWithoutASoundDeviceGoesOnSilentlyAndKeepsTime) {
  // Has to be set before the engine is built, since SDL reads it when its audio starts.
  setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
  test::TempDir dir;
  EngineOptions options;
  options.headless = false;
  Engine engine(options);
  test::LogCapture log;
  auto clip = AudioClip::Load(writeTone(dir.path(), "music.wav", 1.0f));
  ASSERT_NE(clip, nullptr);
  AudioSource* source = makeSource(clip, true);
  source->Play();
  // 90 steps are 1.5 s, so the 1 s loop stands at 0.5 although nothing can be heard.
  for (int i = 0; i < 90; ++i) engine.step(1.0f / 60.0f);
  EXPECT_FALSE(engine.system<AudioSystem>().audible());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  int mentions = 0;
  for (const auto& line : log.lines()) mentions += line.find("audio:") != std::string::npos;
  // The missing sound is mentioned once in the log, not again for later clips or frames.
  EXPECT_EQ(mentions, 1);
  EXPECT_TRUE(log.contains(GetParam().said));
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioDevice,
                         ::testing::Values(DriverCase{"dummy", "silent driver"},
                                           DriverCase{"no-such-device", "no sound device"}),
                         [](const auto& p) {
                           // The names follow the order of the cases above, so a new or moved case
                           // needs this changed too.
                           return p.index == 0 ? std::string("Dummy") : std::string("Missing");
                         });

}  // namespace
}  // namespace rp
