#pragma once

#include "app/CommandLine.h"

namespace rp {

class Engine;

// The program: reads the command line, sets up the engine and its scenes, and runs them.
class GameApp {
 public:
  static int Main(int argc, char** argv);

  explicit GameApp(CommandLine commandLine) : commandLine_(std::move(commandLine)) {}
  int run();

 private:
  int dumpStore();
  int runHeadless(Engine& engine);

  CommandLine commandLine_;
};

}  // namespace rp
