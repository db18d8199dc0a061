#pragma once

#include <string>

#include "engine/Engine.h"
#include "engine/tween/TweenHandle.h"

namespace rp {

class Button;
class Image;
class Text;

// A bonus badge of the HUD that slides into view while its bonus runs. The triple-gold badge shows the
// levels left and locks its offer meanwhile; it alone counts the levels down as each level starts. The
// double-speed badge shows the time left and slides away when the speed runs out.
class TimerCount : public Behaviour {
 public:
  static Ref<TimerCount> Instance;
  static constexpr int kTimeX2 = 0;
  static constexpr int kGoldX3 = 1;
  // Local heights of the panel out of view and in view, and the slide between them.
  static constexpr float kRestHeight = -50.0f;
  static constexpr float kShownHeight = -97.0f;
  static constexpr float kSlideSeconds = 1.5f;

  // Which bonus the panel shows (set in the scene).
  int id = kGoldX3;
  // The offer of the bonus, and its icon, greyed while the bonus runs.
  Ref<Button> AdButton;
  Ref<Image> Adicon;
  Ref<Text> timeText;
  // What the panel shows; hidden while the panel is out of view.
  Ref<GameObject> face;

  void Awake() override;
  void Start() override;
  void Update() override;

  void playanimate();
  void useCoin3x();
  void noCoin3xLeft();
  void stopanimate();

  // "1:05": minutes and seconds.
  static std::string FormatCountdown(float seconds);

 private:
  void slideTo(float height, bool hideAfter);
  void setHeight(float height);
  void showTimeLeft();

  TweenHandle _slide;
};

}  // namespace rp
