#pragma once

#include "app/CommandLine.h"

namespace rp {

class AutoPlayer;
class Engine;
class FrameProfile;
class Window;

// The program: reads the command line, sets up the engine and its scenes, and runs them in a window
// (real time) or headless (a fixed frame step, faster than real time).
class GameApp {
 public:
  static int Main(int argc, char** argv);

  explicit GameApp(CommandLine commandLine) : commandLine_(std::move(commandLine)) {}
  int run();
  // An installed game carries its own typefaces; a build tree takes the system's.
  static void UseShippedFonts(Engine& engine);

 private:
  int dumpStore();
  bool canRecord() const;
  // Chooses the content folder (--assets) and tells, on stderr, what is missing from it.
  bool findContent() const;
  void useLiveServices(Engine& engine) const;
  int runHeadless(Engine& engine);
  int runAutoplay(Engine& engine);
  void setUpAutoPlayer(AutoPlayer& player) const;
  int runWindowed(Engine& engine, Window& window);
  bool idleInBackground(Engine& engine);
  // --frame-profile: measures every frame after the first second, with the window's buffer swap.
  static void profileFrame(FrameProfile& profile, const Window& window, int framesDrawn);
  // --aim: drags the catapult's marker to the asked field point and holds it there (or fires, --fire).
  void holdAim(Engine& engine) const;
  // Whether to open a window, and with which video driver (offscreen for a screenshot with no display).
  bool wantsWindow(std::string& videoDriver) const;
  std::filesystem::path screenshotFileName() const;

  CommandLine commandLine_;
};

}  // namespace rp
