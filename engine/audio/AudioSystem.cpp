/*
 * Owns the mixer, the cache of clips and the table of reserved channels. The mixer is opened on
 * first need, with a real device if possible and the silent driver otherwise. Each frame starts by
 * advancing the registered sources on unscaled time and ends by sending their volume changes to
 * the mixer. Sources reserve a channel with startChannel() and must give it back with
 * stopChannel(), since a sound that has run out does not free its channel by itself.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/LimitedMix.h"
#include "engine/core/Engine.h"
#include "engine/log/Debug.h"

namespace rp {

namespace {

// freeChannel() doubles the count from here up to kMaxChannels: 32, 64, 128, 256.
constexpr int kStartChannels = 32;
constexpr int kBufferSamples = 1024;
constexpr int kSilentBufferSamples = 128;
constexpr int kMaxChannels = 256;

// Seconds of sound in a chunk of the mixer's format.
float chunkSeconds(const Mix_Chunk& chunk) {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0.0f;
  const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * channels;
  if (bytesPerFrame <= 0) return 0.0f;
  // At 44100 Hz in 16-bit stereo a frame is 4 bytes, so 176400 bytes are 44100 frames, or one
  // second.
  return static_cast<float>(chunk.alen) / static_cast<float>(bytesPerFrame) / static_cast<float>(frequency);
}

// Without a mixer a WAV file can still be measured, so that positions and ends stay right.
float wavSeconds(const std::string& path) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // Failure is negative because load() accepts a length of zero as a measured file.
  if (SDL_LoadWAV(path.c_str(), &wav, &buffer, &length) == nullptr) return -1.0f;
  SDL_FreeWAV(buffer);
  const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(wav.format)) / 8 * wav.channels;
  if (bytesPerFrame <= 0 || wav.freq <= 0) return -1.0f;
  return static_cast<float>(length) / static_cast<float>(bytesPerFrame) / static_cast<float>(wav.freq);
}

// The sample layout of a PCM WAV file, from its header alone.
struct WavLayout {
  int rate = 0;
  int channels = 0;
  int bits = 0;
  std::uint32_t dataBytes = 0;
};

// Walks the file's chunks up to "data" without reading any samples. Succeeds only if a plain PCM
// "fmt " chunk came first and the data lies wholly within the file; on false, `out` may be partly
// filled.
bool ReadWavLayout(const std::string& path, WavLayout& out) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) return false;
  char riff[12];
  bool ok = SDL_RWread(rw, riff, 1, 12) == 12 && std::memcmp(riff, "RIFF", 4) == 0 &&
            std::memcmp(riff + 8, "WAVE", 4) == 0;
  bool format = false;
  while (ok) {
    char id[4];
    if (SDL_RWread(rw, id, 1, 4) != 4) break;
    const std::uint32_t size = SDL_ReadLE32(rw);
    if (std::memcmp(id, "fmt ", 4) == 0 && size >= 16) {
      const std::uint16_t tag = SDL_ReadLE16(rw);
      out.channels = SDL_ReadLE16(rw);
      out.rate = static_cast<int>(SDL_ReadLE32(rw));
      SDL_ReadLE32(rw);  // bytes per second
      SDL_ReadLE16(rw);  // block align
      out.bits = SDL_ReadLE16(rw);
      format = tag == 1;  // plain PCM
      // Sixteen bytes of the chunk are read by now, and chunks are padded to an even size: a size
      // of 18 skips 2 more bytes, a size of 17 skips 1 and the pad byte.
      ok = SDL_RWseek(rw, static_cast<Sint64>(size - 16 + (size & 1)), RW_SEEK_CUR) >= 0;
    } else if (std::memcmp(id, "data", 4) == 0) {
      out.dataBytes = size;
      // A file cut short is left to the decoder to judge, as any other damaged file.
      const Sint64 end = SDL_RWtell(rw) + static_cast<Sint64>(size);
      const bool whole = end <= SDL_RWsize(rw);
      SDL_RWclose(rw);
      return format && whole;
    } else {
      ok = SDL_RWseek(rw, static_cast<Sint64>(size + (size & 1)), RW_SEEK_CUR) >= 0;
    }
  }
  SDL_RWclose(rw);
  return false;
}

// Converting to the mixer's rate leaves the samples in a buffer sized for the conversion's worst case
// (four times the music's decoded size): keep only what they fill.
void FitSamples(Mix_Chunk& chunk) {
  // A chunk with `allocated` at zero does not own its buffer, so it must not be reallocated.
  if (chunk.allocated == 0 || chunk.alen == 0) return;
  // If the reallocation fails the old block is still valid, and the chunk simply keeps it.
  if (void* fitted = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(fitted);
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

AudioSystem::~AudioSystem() {
  // Others may still hold these clips, so dropping the cache's references would not be enough: the
  // samples must be freed while the mixer is open.
  for (auto& [path, clip] : clips_) clip->release();
  clips_.clear();
  if (open_) {
    Mix_HaltChannel(-1);
    mix_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool AudioSystem::openMixer(bool silentDriver) {
  // The override priority beats a driver chosen in the environment. The hint matters only during
  // initialisation and is reset straight after it.
  if (silentDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool sdl = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (silentDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!sdl) return false;
  // Nobody hears the silent driver, and closing it waits out its thread's current buffer: keep those
  // short so that a headless run ends when its play does.
  const int samples = silentDriver ? kSilentBufferSamples : kBufferSamples;
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, samples) != 0) {
    // Balances the successful initialisation above, so that open() can try again with the silent
    // driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

void AudioSystem::open() {
  if (tried_) return;
  // Set before the attempt, so a machine without a working mixer is not probed again on each call.
  tried_ = true;
  const bool headless = engine_.options().headless;
  if (!headless && openMixer(false)) {
    const char* driver = SDL_GetCurrentAudioDriver();
    // The ordinary attempt can also end up on the dummy driver, for instance when the environment
    // selects it.
    audible_ = driver == nullptr || std::strcmp(driver, "dummy") != 0;
    open_ = true;
    if (!audible_) Debug::Log("audio: the silent driver is in use; sounds are kept in time but not heard");
  } else {
    if (!headless) {
      Debug::LogWarning(std::string("audio: no sound device (") + SDL_GetError() +
                        "); the game plays silently");
    } else {
      Debug::Log("audio: headless, sounds are kept in time but not heard");
    }
    // The silent driver still decodes clips, so their lengths are known and channels behave as usual.
    open_ = openMixer(true);
    if (!open_) Debug::LogWarning(std::string("audio: no mixer at all (") + Mix_GetError() + ")");
  }
  if (!open_) return;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (audible_) startLimitedMix();
  // The table takes its size from the number of channels the mixer really allocated, so its
  // indices match channel numbers.
  busy_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kStartChannels)), false);
}

void AudioSystem::startLimitedMix() {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS) {
    Debug::LogWarning("audio: the device is not 16-bit; sounds are mixed without the limiter");
    return;
  }
  mix_ = std::make_unique<LimitedMix>(frequency, channels);
  mix_->attach();
}

bool AudioSystem::mixerOpen() {
  open();
  return open_;
}

bool AudioSystem::audible() {
  open();
  return audible_;
}

// Returns the cached clip, or makes one in one of three ways: measured from the header and decoded
// later, decoded at once, or, with no mixer, measured only. Both successes and failures are
// remembered under the normalised path, so "a/./b.wav" and "a/b.wav" share a clip and a bad file
// warns once.
std::shared_ptr<AudioClip> AudioSystem::load(const std::filesystem::path& path) {
  const std::string key = path.lexically_normal().string();
  if (auto found = clips_.find(key); found != clips_.end()) return found->second;
  if (failed_.count(key)) return nullptr;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    failed_.insert(key);
    Debug::LogWarning("audio: sound file '" + key + "' not found; it plays nothing");
    return nullptr;
  }
  open();
  std::shared_ptr<AudioClip> clip;
  if (const std::uint32_t bytes = open_ ? undecodedBytes(key) : 0; bytes > 0) {
    clip = std::make_shared<AudioClip>(key, secondsOf(bytes));
    clip->decodedBytes_ = bytes;
  } else if (open_) {
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (chunk != nullptr) {
      FitSamples(*chunk);
      clip = std::make_shared<AudioClip>(key, chunkSeconds(*chunk), chunk);
    }
  } else if (const float seconds = wavSeconds(key); seconds >= 0.0f) {
    clip = std::make_shared<AudioClip>(key, seconds, nullptr);
  }
  if (!clip) {
    failed_.insert(key);
    Debug::LogWarning("audio: sound file '" + key + "' cannot be read (" + Mix_GetError() +
                      "); it plays nothing");
    return nullptr;
  }
  clips_.emplace(key, clip);
  return clip;
}

// Works out how many bytes a WAV file will fill once converted to the mixer's format. Zero means
// that this cannot be told from the header, and load() then decodes the file at once.
std::uint32_t AudioSystem::undecodedBytes(const std::string& path) const {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0;
  WavLayout wav;
  if (!ReadWavLayout(path, wav)) return 0;
  // Resampling to a whole multiple of the file's rate gives that many frames for each one; any other
  // ratio rounds, and only decoding can tell the length.
  if (wav.rate <= 0 || frequency % wav.rate != 0 || (wav.bits != 8 && wav.bits != 16) || wav.channels <= 0)
    return 0;
  // For example, 88200 bytes of 16-bit mono at 22050 Hz are 44100 frames; a 44100 Hz mixer doubles
  // them to 88200, which in 16-bit stereo take 352800 bytes, or 2 seconds.
  const std::uint32_t frames = wav.dataBytes / static_cast<std::uint32_t>(wav.bits / 8 * wav.channels) *
                               static_cast<std::uint32_t>(frequency / wav.rate);
  return frames * static_cast<std::uint32_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
}

float AudioSystem::secondsOf(std::uint32_t decodedBytes) const {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // The result needs no check here: load() calls this only after undecodedBytes() found the same
  // format usable.
  Mix_QuerySpec(&frequency, &format, &channels);
  const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * channels;
  // The same sum as for a decoded chunk.
  return static_cast<float>(decodedBytes) / static_cast<float>(bytesPerFrame) / static_cast<float>(frequency);
}

void AudioSystem::decode(AudioClip& clip) {
  // Set before trying, so that a file that fails to decode is not read again at every play.
  clip.decoded_ = true;
  if (!audible_ && clip.decodedBytes_ > 0) {
    // Nobody hears a silent mixer: the clip plays as silence of its own length, never decoded. Zeroed
    // pages that are only read cost no memory.
    auto* silence = static_cast<Uint8*>(SDL_calloc(clip.decodedBytes_, 1));
    // The chunk wraps this buffer without copying it, so the buffer has to live as long as the
    // chunk.
    clip.chunk_ = silence != nullptr ? Mix_QuickLoad_RAW(silence, clip.decodedBytes_) : nullptr;
    if (clip.chunk_ != nullptr) {
      clip.chunk_->allocated = 1;  // freed with the chunk
      return;
    }
    // Without a chunk nothing has taken over the buffer; it is freed and the file is decoded in
    // the ordinary way.
    SDL_free(silence);
  }
  clip.chunk_ = Mix_LoadWAV(clip.path().c_str());
  if (clip.chunk_ == nullptr) {
    Debug::LogWarning("audio: sound file '" + clip.path() + "' cannot be read (" + Mix_GetError() +
                      "); it plays nothing");
    return;
  }
  FitSamples(*clip.chunk_);
}

void AudioSystem::add(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::remove(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

// Goes by the reservations in busy_, not by what the mixer is playing. A channel whose sound has
// ended stays taken until its voice stops it, so two voices never hold the same number.
int AudioSystem::freeChannel() {
  auto free = std::find(busy_.begin(), busy_.end(), false);
  if (free != busy_.end()) return static_cast<int>(free - busy_.begin());
  if (busy_.size() >= static_cast<std::size_t>(kMaxChannels)) return -1;
  const int before = static_cast<int>(busy_.size());
  busy_.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::min(kMaxChannels, before * 2))), false);
  // After growing from 32 to 64, channel 32 is the first new one. If the mixer gave no more
  // channels, there is none to hand out.
  return static_cast<int>(busy_.size()) > before ? before : -1;
}

// Decodes the clip if this is its first play, then reserves a channel for it. A result of -1 means
// only that the sound is not heard; the source goes on counting its position.
int AudioSystem::startChannel(AudioClip& clip, bool loop, int volume) {
  open();
  if (open_ && !clip.decoded()) decode(clip);
  if (!open_ || clip.chunk() == nullptr) return -1;
  const int channel = freeChannel();
  if (channel < 0) {
    Debug::LogWarning("audio: every channel is playing; '" + clip.path() + "' is kept in time but not heard");
    return -1;
  }
  // Set before playing, so the sound does not begin at the volume the channel's last user left
  // behind.
  Mix_Volume(channel, volume);
  if (Mix_PlayChannel(channel, clip.chunk(), loop ? -1 : 0) < 0) {
    Debug::LogWarning("audio: '" + clip.path() + "' cannot play (" + Mix_GetError() + ")");
    return -1;
  }
  if (mix_) {
    mix_->setVolume(channel, volume);
    mix_->route(channel);
  }
  // Reserved only once playing has succeeded; the failures above leave the channel free.
  busy_[channel] = true;
  return channel;
}

void AudioSystem::stopChannel(int channel) {
  if (channel < 0 || channel >= static_cast<int>(busy_.size())) return;
  Mix_HaltChannel(channel);
  busy_[channel] = false;
}

void AudioSystem::pauseChannel(int channel, bool paused) {
  // Voices that are not heard pass -1, which must not get through: to the mixer it means every
  // channel, and one source's pause would silence all the others.
  if (channel < 0 || channel >= static_cast<int>(busy_.size())) return;
  if (paused) {
    Mix_Pause(channel);
  } else {
    Mix_Resume(channel);
  }
}

void AudioSystem::setChannelVolume(int channel, int volume) {
  if (channel < 0 || channel >= static_cast<int>(busy_.size())) return;
  Mix_Volume(channel, volume);
  if (mix_) mix_->setVolume(channel, volume);
}

bool AudioSystem::channelPlaying(int channel) const {
  // The range test comes first because Mix_Playing(-1) would count the playing sounds on all
  // channels.
  return channel >= 0 && channel < static_cast<int>(busy_.size()) && Mix_Playing(channel) != 0;
}

void AudioSystem::onFrameStart() {
  const double dt = engine_.clock().unscaledDeltaTime;
  if (dt <= 0.0) return;
  // Walking a copy keeps the iteration valid even if sources_ changes during the pass.
  const std::vector<AudioSource*> sources = sources_;
  for (AudioSource* s : sources) s->advance(dt, *this);
}

void AudioSystem::onEndOfFrame() {
  // Runs after the frame's changes to volume and mute, so several changes in one frame cost at
  // most one update per voice.
  for (AudioSource* s : sources_) s->syncVolume(*this);
}

}  // namespace rp
