#pragma once

#include <string>
#include <string_view>

// Every key of the saved game, named once. Per-object keys are a prefix followed by the object's id in
// plain decimal: Key(kWarriorLevel, 3) is "warriorLevel3".
namespace rp::keys {

// Currencies and level progress
inline constexpr const char* kMoney = "_money";                     // float, gold
inline constexpr const char* kGems = "_gems";                       // int
inline constexpr const char* kLevel = "level";                      // int, zero-based level counter
inline constexpr const char* kFirstStart = "firstStart";            // int, 1 once the first-run grant is made
inline constexpr const char* kLastLevelReward = "LastLevelReward";  // int, gold of the next win
inline constexpr const char* kNextLevel = "NextLevel";              // int, start play at once after a load
inline constexpr const char* kWaveLevelContinue = "_waveLevelContinue";  // int, definition to replay

// Defenders (per unit id)
inline constexpr const char* kWarriorLevel = "warriorLevel";
inline constexpr const char* kWarriorEnable = "warriorEnable";
inline constexpr const char* kArcherLevel = "archerLevel";
inline constexpr const char* kArcherEnable = "archerEnable";
inline constexpr const char* kArcherColor = "ArcherColor";
// Line upgrades (per upgrade id: 0 sword line, 1 spear line)
inline constexpr const char* kCurrentLevel = "currentLevel";
inline constexpr const char* kCounter = "counter";
inline constexpr const char* kCycleCounter = "cycleCounter";
inline constexpr const char* kArcherCurrentLevel = "archercurrentLevel";

// Catapult
inline constexpr const char* kCanonLevel = "canonLevel";
inline constexpr const char* kCanonLevelCounter = "canonLevelCounter";
inline constexpr const char* kCanonCurrentLevel = "canoncurrentLevel";
inline constexpr const char* kCanonCounter = "canoncounter";
inline constexpr const char* kCanonCycleCounter = "canoncycleCounter";
inline constexpr const char* kCurrentLevelCatapult = "_currentLevelCatapult";
inline constexpr const char* kCatapultCycle = "catapultCycle";
inline constexpr const char* kCanonTutorialUI = "CanonTutorialUI";
inline constexpr const char* kCanonControl = "CanonControl";  // int, 0 drag to aim, 1 swipe

// Research and economy upgrades (research ones per research id)
inline constexpr const char* kResearchLevel = "Level";
inline constexpr const char* kResearchInProcess = "_isprocess";
inline constexpr const char* kResearchTimer = "timer";
inline constexpr const char* kMoneyForKill = "MoneyForKill";  // float
inline constexpr const char* kLevelGoldPerKill = "level_goldPerKill";
inline constexpr const char* kEarnLevel = "earnLevel";
inline constexpr const char* kBoostDamage = "boostDamage";
inline constexpr const char* kTapDamageValue = "TapDamageValue";
inline constexpr const char* kTimerRampage = "timerRampage";  // float

// Spells and timed bonuses
inline constexpr const char* kFreePower = "freePower";  // per spell index
inline constexpr const char* kFreeRandomSpell = "freeRandomSpell";
inline constexpr const char* kCoin3xLevelLeft = "coin3xLevelLeft";

// Screens, tutorial and counters
inline constexpr const char* kSound = "SOUND_KEY";
inline constexpr const char* kMusic = "MUSIC_KEY";
inline constexpr const char* kVibration = "VIBRATION_KEY";
inline constexpr const char* kBlood = "BLOOD_KEY";
inline constexpr const char* kBloodColor = "BLOOD_COLOR";
inline constexpr const char* kShowFps = "SHOW_FPS";  // int, 1 shows the frame rate
inline constexpr const char* kFrameRate =
    "FRAME_RATE";  // int, frames per second: 30, 60 or the display's rate
inline constexpr const char* kReduceShake = "REDUCE_SHAKE";      // int, 1 shakes the camera a quarter as much
inline constexpr const char* kColourPalette = "COLOUR_PALETTE";  // int, 1 the colour-blind-safe colours
inline constexpr const char* kTextSize = "TEXT_SIZE";            // int, per cent: 100, 125 or 150
inline constexpr const char* kMenuTutorial = "Tutorial";
inline constexpr const char* kTutorialUI = "TutorialUI";
inline constexpr const char* kTutorial1 = "Tutorial_1";
inline constexpr const char* kTutorial2 = "Tutorial_2";
inline constexpr const char* kTutorialMarker = "tutorial";
inline constexpr const char* kGameCouner = "gameCouner";
inline constexpr const char* kRateCouner = "rateCouner";
inline constexpr const char* kRateOpenCouner = "rateOpenCouner";
inline constexpr const char* kShowWin = "showWin";
inline constexpr const char* kUsername = "username";        // string
inline constexpr const char* kLastSession = "LastSession";  // string
inline constexpr const char* kVipGameOpen = "VipGame_Open";

// Advertising (the per-network reward counters are named by the ad gate's own fields)
inline constexpr const char* kUserConsent = "UserConsent";
inline constexpr const char* kCcpaConsent = "CcpaConsent";

// A per-object key: the prefix followed by the id in plain decimal ("-" for negative ids).
inline std::string Key(std::string_view prefix, int id) {
  return std::string(prefix) + std::to_string(id);
}

}  // namespace rp::keys
