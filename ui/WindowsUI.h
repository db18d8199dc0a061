#pragma once

#include "engine/Engine.h"
#include "game/state/SharedClick.h"

namespace rp {

class AudioSource;
class Text;
class UiWindow;

// Pieces both the menu and the level use: the button click, the notice window with the maker's
// message, and the gems-for-a-video button. It is the shared click the game's own buttons play.
class WindowsUI : public SharedClick {
 public:
  static Ref<WindowsUI> Instance;

  // The click, taken from this object's own audio source.
  Ref<AudioSource> _clickAudios;
  Ref<UiWindow> noticeWindow;
  Ref<Text> descriptionTxt;

  void Awake() override;
  void Start() override;

  // Plays the click once; callers check the sound setting first.
  void playClickSound() override;
  // The click of a button action: played through the scene's instance when sound is on.
  static void PlayClick();

  void OpenNoticeWindow();
  void CloseNoticeWindow();
  void addGemsAds();

  // How many clicks this object has played (the click is short and easy to miss in a test).
  int clicksPlayed() const { return _clicksPlayed; }

 private:
  int _clicksPlayed = 0;
};

}  // namespace rp
