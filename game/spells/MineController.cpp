#include "game/spells/MineController.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/spells/SpellsWrapper.h"
#include "game/state/AudioManager.h"
#include "services/save/SaveKeys.h"

namespace rp {

void MineController::Start() {
  if (!_audioManager) _audioManager = FindObjectOfType<AudioManager>();
  if (!_spellsWrapper) _spellsWrapper = FindObjectOfType<SpellsWrapper>();
  if (pointer && !PlayerPrefs::HasKey(keys::kTutorialUI)) pointer->SetActive(true);
}

// The handle follows the finger over the ground, as the catapult's marker does: the field is seen at a
// slant, so a point at the handle's own depth would lag far behind a finger moving up or down the field.
std::optional<Vector3> MineController::FieldPoint(Vector2 screen) {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return std::nullopt;
  const Ray ray = camera->ScreenPointToRay(screen);
  if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
  const float along = (kHeight - ray.origin.y) / ray.direction.y;
  if (!(along > 0.0f) || !std::isfinite(along)) return std::nullopt;
  return ray.origin + ray.direction * along;
}

void MineController::OnMouseDown() {
  const Vector3 at = transform()->position();
  if (const Camera* camera = Camera::main()) screenSpace = camera->WorldToScreenPoint(at);
  offset = at - FieldPoint(Input::mousePosition()).value_or(at);
}

void MineController::OnMouseDrag() {
  const std::optional<Vector3> finger = FieldPoint(Input::mousePosition());
  if (!finger) return;
  transform()->setPosition(Vector3(finger->x + offset.x, kHeight, finger->z + offset.z));
}

void MineController::OnMouseUp() {
  SpellsWrapper::ShowCatapultMarker(true);
  if (Mine) Instantiate(Mine.get(), transform()->position(), math::Identity());
  gameObject()->SetActive(false);
  if (_audioManager) _audioManager->SFXPlay(AudioManager::kMinePlaced);
  if (pointer) pointer->SetActive(false);
  if (_spellsWrapper) {
    _spellsWrapper->isActiveMine = false;
    _spellsWrapper->isActivePoison = false;
  }
}

}  // namespace rp
