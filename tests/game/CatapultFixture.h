#pragma once

#include <memory>
#include <vector>

#include "app/scenes/content/CatapultContent.h"
#include "app/scenes/models/CatapultLooks.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Boss.h"
#include "game/battle/Enemy.h"
#include "game/catapult/CanonBall.h"
#include "game/catapult/CanonPointController.h"
#include "game/catapult/Projectile3D.h"
#include "game/catapult/Screenshake.h"
#include "game/defenders/WarriorAttack_1.h"
#include "services/save/SaveKeys.h"
#include "tests/game/BattleFixture.h"
#include "tests/support/TestWorld.h"
#include "ui/MenuUI.h"

namespace rp::test {

// The catapult as the game scene has it, on a flat field seen by the game's camera: the model that
// turns, the launch point, the marker with its press box, aim point, flight line and hint hand, the
// reload indicator and label, the ball and effect templates, and the camera shake. It stands in a
// battle scene (wallet, HUD, menu, director) so that blasts and taps meet real enemies and bosses.
class CatapultFixture {
 public:
  static constexpr float kGround = -0.8f;

  explicit CatapultFixture(TestWorld& world) : world_(world), battle(world) {}

  void build() {
    battle.build({BattleFixture::Level{1, 0, 1}});
    Screenshake::ShakeAmount = 0.0f;
    Screenshake::ImpactAmount = 0.0f;
    World& objects = world_.engine().world();
    objects.beginBuild();
    GameObject* eye = GameObject::Create("Main Camera");
    eye->setTag("MainCamera");
    eye->transform()->setPosition(Vector3(-37.0f, 21.0f, 21.0f));
    eye->transform()->LookAt(Vector3(3.0f, kGround, 21.0f));
    camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 44.0f;
    eye->AddComponent<Screenshake>()->cam = camera;

    ground = GameObject::Create("Ground");
    ground->transform()->setPosition(Vector3(10.0f, kGround - 0.25f, 21.0f));
    ground->AddComponent<BoxCollider>()->size = Vector3(60.0f, 0.5f, 40.0f);

    const CatapultContent content = CatapultContent::Defaults();
    GameObject* root = GameObject::Create("Catapult");
    root->transform()->setPosition(Vector3(-21.4f, 2.8f, 14.0f));
    catapult = root->AddComponent<Projectile3D>();
    turret = GameObject::Create("CanonObj", root->transform())->transform();
    turret->setLocalEulerAngles(Vector3(0.0f, 180.0f, 20.0f));
    GameObject* fire = GameObject::Create("FirePoint", turret);
    fire->transform()->setLocalPosition(Vector3(-1.3f, 2.7f, 0.0f));
    catapult->_FirePoint = fire->transform();
    ballTemplate = catapult_looks::Ball(content.ball);
    catapult->CannonballPreafab = ballTemplate;
    catapult->Explosion = catapult_looks::Muzzle(content.muzzles[0], nullptr);
    blastTemplate = catapult_looks::Blast(content.blasts[0], nullptr, kGround);
    catapult->BlastExplosion = blastTemplate;
    catapult->blastRadius = 3;
    catapult->coolDownTime = 4.5f;
    catapult->_Step = 0.05f;

    GameObject* m = GameObject::Create("CanonPoint");
    m->transform()->setPosition(Vector3(4.0f, kGround, 12.0f));
    m->transform()->setLocalScale(Vector3(CanonPointController::kShownScale));
    m->setLayer(LayerMask::NameToLayer("Ignore Raycast"));
    auto* press = m->AddComponent<BoxCollider>();
    press->isTrigger = true;
    press->size = Vector3(2.2f, 0.6f, 2.2f);
    press->center = Vector3(0.0f, 0.2f, 0.0f);
    marker = m->AddComponent<CanonPointController>();
    marker->CanonObj = turret->gameObject();
    hand = GameObject::Create("HintHand", m->transform());
    marker->pointer = hand;
    GameObject* aim = GameObject::Create("AimPoint", m->transform());
    aim->transform()->setLocalPosition(Vector3(0.0f, -0.4f, 0.0f));
    catapult->canonPointer = aim->transform();
    catapult->targetParent = m;
    line = GameObject::Create("FlightLine", m->transform())->AddComponent<LineRenderer>();
    catapult->_Line = line;

    GameObject* hud = GameObject::Create("Reload");
    timer = hud->AddComponent<Image>();
    timer->fillMethod = FillMethod::Radial360;
    label = GameObject::Create("Label", hud->transform())->AddComponent<Text>();
    catapult->timerImg = timer;
    catapult->CanonText = label;
    objects.endBuild();
    world_.frames(1);  // every Start has run
  }

  // An enemy of `health` with its contact capsule, standing at `at`.
  Enemy* enemy(const Vector3& at, int health = 1000) { return StandingEnemy(at, health, 0.65f, 2.5f); }

  // A boss of `health` whose collider sits on a child (so that its own on-off check leaves it alone).
  Boss* boss(const Vector3& at, int health = 5000) {
    GameObject* t = GameObject::CreateTemplate("Boss");
    t->setTag(Boss::kTag);
    Boss* b = t->AddComponent<Boss>();
    b->_health = health;
    GameObject* body = GameObject::Create("Body", t->transform());
    auto* box = body->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(2.0f, 4.0f, 2.0f);
    box->center = Vector3(0.0f, 2.0f, 0.0f);
    return Instantiate(b, at, math::Identity());
  }

  // A bought warrior standing at `at` with its solid body volume (tagged "Warrior") and no reach.
  WarriorAttack_1* warrior(const Vector3& at) {
    GameObject* o = GameObject::Create("Warrior");
    o->SetActive(false);
    o->transform()->setPosition(at);
    GameObject* body = GameObject::Create("Body", o->transform());
    body->setTag(WarriorAttack_1::kTag);
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.4f;
    capsule->center = Vector3(0.0f, 1.2f, 0.0f);
    auto* w = o->AddComponent<WarriorAttack_1>();
    w->_capsuleCollider = capsule;
    w->warriorEnable = 1;
    o->SetActive(true);
    return w;
  }

  // The first hints done and the level running, as after the tutorial.
  static void readyToPlay() {
    PlayerPrefs::SetInt(keys::kMenuTutorial, 1);
    PlayerPrefs::SetInt(keys::kTutorialUI, 1);
    MenuUI::IsGame = true;
  }

  Input& input() { return world_.engine().system<Input>(); }
  Vector2 screenOf(const Vector3& world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
  }
  Vector2 markerOnScreen() const { return screenOf(marker->transform()->position()); }

  // One frame per step of the finger, as the input layer takes them.
  void press(Vector2 at) {
    input().injectPointer(TouchPhase::Began, at.x, at.y);
    world_.frames(1);
  }
  void move(Vector2 to) {
    input().injectPointer(TouchPhase::Moved, to.x, to.y);
    world_.frames(1);
  }
  void release(Vector2 at) {
    input().injectPointer(TouchPhase::Ended, at.x, at.y);
    world_.frames(1);
  }
  // Press on the marker, drag it over `fieldPoint`, and let go there.
  void shootAt(const Vector3& fieldPoint) {
    const Vector2 to = screenOf(Vector3(fieldPoint.x, kGround, fieldPoint.z));
    press(markerOnScreen());
    move(to);
    release(to);
  }
  // Frames until the ball has burst (at most `seconds`); false when it never did.
  bool untilBlast(double seconds = 5.0) {
    for (double t = 0.0; t < seconds; t += TestWorld::kFrame) {
      if (catapult->isCircle) return true;
      world_.frames(1);
    }
    return catapult->isCircle;
  }
  std::vector<CanonBall*> balls() const { return FindObjectsOfType<CanonBall>(); }

 private:
  TestWorld& world_;

 public:
  BattleFixture battle;
  Camera* camera = nullptr;
  GameObject* ground = nullptr;
  Projectile3D* catapult = nullptr;
  Transform* turret = nullptr;
  CanonPointController* marker = nullptr;
  GameObject* hand = nullptr;
  LineRenderer* line = nullptr;
  Image* timer = nullptr;
  Text* label = nullptr;
  GameObject* ballTemplate = nullptr;
  GameObject* blastTemplate = nullptr;
};

}  // namespace rp::test
