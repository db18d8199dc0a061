#pragma once

#include <string>

#include "engine/Engine.h"
#include "services/analytics/AnalyticsClient.h"

namespace rp {

// The one place that spells analytics event and parameter names. Each operation fills the shared
// parameter list, reports the event and clears the list, so no parameter leaks into the next event.
// The first one created is the run's reporter and survives every scene load.
class AppMetEvents : public Behaviour {
 public:
  static Ref<AppMetEvents> Instance;

  AnalyticsParams eventParameters;

  void Awake() override;

  void SessionCount(int No);
  void ButtonEvent(const std::string& type);
  void PopUpShowEvent(const std::string& type);
  void DataNotLoadEvent();
  void NotificationOpenDetect();
  void FirstTimeUser();
  void LevelFinishEvent(int _level, int enemyKill, int bossKill, int coinCount, int gemsCount,
                        float _levelTime, int _rewardCoins, const std::string& claim2x, int levelTry);
  void LevelFailedEvent(int _level, int totalEnemy, int totalBoss, int enemyKill, int bossKill,
                        float _levelTime, const std::string& skipuse);
  void VideoAdsStartded(const std::string& adType, const std::string& _placement, bool connection);
  // For "level_2xCoin" the reward reported is doubled while the ads manager's double-reward flag is up.
  void VideoAdsWatch(const std::string& adType, const std::string& _result, const std::string& _placement,
                     bool connection);
  void AdNotAvailableEvent(const std::string& adType, const std::string& _result,
                           const std::string& _placement, bool connection);
  void UsePowers(const std::string& name, int price);
  void UpgradeItems(const std::string& warriorType, const std::string& level);

  // Whole seconds, as the level time is sent ("f0": rounded, no decimals).
  static std::string FormatSeconds(float seconds);

 private:
  void add(const std::string& key, AnalyticsValue value) {
    eventParameters.emplace_back(key, std::move(value));
  }
  void report(const std::string& name);
  static std::string userName();
  // The balances as the wallet saves them.
  static int coins();
  static int gems();
  static std::string date();
  static std::string time();
};

}  // namespace rp
