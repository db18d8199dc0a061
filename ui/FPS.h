#pragma once

#include <string>

#include "engine/Engine.h"

namespace rp {

class Text;

// The frame rate over the last completed half second of real time, with the frame time, on a small
// label. Players switch it on in the settings ("Show FPS"); the label's object is shown while it is on.
class FPS : public Behaviour {
 public:
  Ref<Text> _FPSText;
  float updateInterval = 0.5f;
  // Real time at which the interval being counted began.
  double lastInterval = 0.0;
  int frames = 0;
  float fps = 0.0f;

  void Start() override;
  void Update() override;

  // "59.98 FPS  16.7 ms"; no frame time before the first interval is measured.
  static std::string Label(float fps);
  // The saved "Show FPS" setting (off unless stored as 1).
  static bool Shown();
  static void SetShown(bool shown);
};

}  // namespace rp
