#pragma once

namespace rp {

class Engine;
class SceneLoader;

inline constexpr int kBootScene = 0;
inline constexpr int kGameScene = 1;

// Registers the boot and game scenes with their builders.
void RegisterScenes(SceneLoader& scenes);

void BuildBootScene();
void BuildGameScene();
// The app's ads manager with the built-in ad settings, started at once (the remote ad configuration
// would start it on a phone).
void InstallAdvertisements(Engine& engine);
// The notice that progress cannot be saved; every scene builds its own.
void BuildSaveNotice();

}  // namespace rp
