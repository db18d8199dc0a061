#pragma once

namespace rp {

class SceneLoader;

inline constexpr int kBootScene = 0;
inline constexpr int kGameScene = 1;

// Registers the boot and game scenes with their builders.
void RegisterScenes(SceneLoader& scenes);

void BuildBootScene();
void BuildGameScene();
// The notice that progress cannot be saved; every scene builds its own.
void BuildSaveNotice();

}  // namespace rp
