/*
 * Builds the list of offered rates from the display's rate and checks the stored choice against it
 * at each read. The display rate must be set first, or a stored rate above 60 is refused.
 */
#include "ui/FrameRate.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "services/save/SaveKeys.h"

namespace rp {

namespace {
int displayRate = 0;
}  // namespace

void FrameRate::SetDisplayRate(int hz) {
  displayRate = std::max(0, hz);
}

int FrameRate::DisplayRate() {
  return displayRate;
}

std::vector<int> FrameRate::Choices() {
  std::vector<int> choices{30, kDefault};
  // A display at 60 or below, or an unknown one, adds nothing, so no rate is listed twice.
  if (displayRate > kDefault) choices.push_back(displayRate);
  return choices;
}

int FrameRate::Saved() {
  if (!PlayerPrefs::HasKey(keys::kFrameRate)) return kDefault;
  const int saved = PlayerPrefs::GetInt(keys::kFrameRate, kDefault);
  const std::vector<int> choices = Choices();
  if (std::find(choices.begin(), choices.end(), saved) != choices.end()) return saved;
  // A rate saved on a faster display, or a damaged value: the default until the player picks again.
  static int warned = 0;
  // The last refused value is remembered, so repeated reads do not fill the log.
  if (warned != saved) {
    Debug::LogWarning(fmt::format("frame rate {} is not offered here: using {}", saved, kDefault));
    warned = saved;
  }
  return kDefault;
}

void FrameRate::Save(int framesPerSecond) {
  PlayerPrefs::SetInt(keys::kFrameRate, framesPerSecond);
}

int FrameRate::Next() {
  const std::vector<int> choices = Choices();
  const auto at = std::find(choices.begin(), choices.end(), Saved());
  // With 30, 60 and 120 offered, 60 leads to 120 and 120 wraps to 30.
  if (at == choices.end() || at + 1 == choices.end()) return choices.front();
  return *(at + 1);
}

std::string FrameRate::Label(int framesPerSecond) {
  return fmt::format("{} FPS", framesPerSecond);
}

}  // namespace rp
