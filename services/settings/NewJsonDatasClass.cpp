/*
 * Describes the remote settings document and copies its values into the settings record. The
 * Fields tables tie JSON keys to members, one table per nested object and one for the root, and
 * Rules states which values make sense. Once a document is filled, applyEarlyObjects and then
 * applyLateValues move it into GetIds. A new setting therefore needs a member, a Fields entry, a
 * line in one of the apply methods and usually a limit in Rules. Neither apply method checks or
 * clamps what it copies.
 */
#include "services/settings/NewJsonDatasClass.h"

#include "services/settings/GetIds.h"

namespace rp {

using D = NewJsonDatasClass;

// Two ranges, gold and gems, each as a lower and an upper end. Nothing here keeps the ends in
// order; that demand stands under orders in Rules.
const JsonFields<D::BossKill>& D::BossKill::Fields() {
  static const JsonFields<BossKill> fields{{"goldMin", &BossKill::goldMin},
                                           {"goldMax", &BossKill::goldMax},
                                           {"gemsMin", &BossKill::gemsMin},
                                           {"gemsMax", &BossKill::gemsMax}};
  return fields;
}

// Seven numbered prices plus the one for a random spell. The numbers carry the meaning: Rules
// names the spell behind each, such as the heal spell for power_1 and the poison spell for
// power_7.
const JsonFields<D::PowerUps>& D::PowerUps::Fields() {
  static const JsonFields<PowerUps> fields{{"power_1", &PowerUps::power_1}, {"power_2", &PowerUps::power_2},
                                           {"power_3", &PowerUps::power_3}, {"power_4", &PowerUps::power_4},
                                           {"power_5", &PowerUps::power_5}, {"power_6", &PowerUps::power_6},
                                           {"power_7", &PowerUps::power_7}, {"random", &PowerUps::random}};
  return fields;
}

// Factors rather than amounts, so their neutral value is 1, which is also the lower limit in
// Rules.
const JsonFields<D::Offers>& D::Offers::Fields() {
  static const JsonFields<Offers> fields{{"vip_coinperkillmultiplier", &Offers::vip_coinperkillmultiplier},
                                         {"vip_offlinecoinmultiplier", &Offers::vip_offlinecoinmultiplier}};
  return fields;
}

// These names change on their way into the record: ResetTime becomes OfflineEarn_ResetTime,
// RewardAfterReset becomes OfflineTotalReward and RewardPerMinute becomes OfflineEarn_Rate. A
// search for the JSON key alone does not find the code that uses the value.
const JsonFields<D::OfflineEarn>& D::OfflineEarn::Fields() {
  static const JsonFields<OfflineEarn> fields{{"ResetTime", &OfflineEarn::ResetTime},
                                              {"RewardAfterReset", &OfflineEarn::RewardAfterReset},
                                              {"RewardPerMinute", &OfflineEarn::RewardPerMinute}};
  return fields;
}

const JsonFields<D::UpdateNotice>& D::UpdateNotice::Fields() {
  static const JsonFields<UpdateNotice> fields{{"Vipactive", &UpdateNotice::Vipactive},
                                               {"Vip_Description", &UpdateNotice::Vip_Description},
                                               {"MinVersion", &UpdateNotice::MinVersion},
                                               {"MaxVersion", &UpdateNotice::MaxVersion}};
  return fields;
}

// Title, ImageURL and OpenURL are matched by position, so entry 1 of each list belongs to the same
// promotion. Neither apply method copies this object; GetIds::choosePromotion reads it straight
// from the document.
const JsonFields<D::InGamePromotion>& D::InGamePromotion::Fields() {
  static const JsonFields<InGamePromotion> fields{{"active", &InGamePromotion::active},
                                                  {"Title", &InGamePromotion::Title},
                                                  {"ImageURL", &InGamePromotion::ImageURL},
                                                  {"OpenURL", &InGamePromotion::OpenURL}};
  return fields;
}

// The two values work as a pair: OlderVersion_Code has an effect in GetIds::checkForUpdates only
// while active is true.
const JsonFields<D::UpdateVersion>& D::UpdateVersion::Fields() {
  static const JsonFields<UpdateVersion> fields{{"active", &UpdateVersion::active},
                                                {"OlderVersion_Code", &UpdateVersion::OlderVersion_Code}};
  return fields;
}

const JsonFields<D::ShareButton>& D::ShareButton::Fields() {
  static const JsonFields<ShareButton> fields{{"shareSubject", &ShareButton::shareSubject},
                                              {"shareText", &ShareButton::shareText},
                                              {"imageURL", &ShareButton::imageURL}};
  return fields;
}

// Inside this class the name UnityNotification means the nested settings object, not the behaviour
// of the same name that GetIds calls. Title and DescriptionText are lists matched by position,
// while the two offline texts are single strings.
const JsonFields<D::UnityNotification>& D::UnityNotification::Fields() {
  using N = UnityNotification;
  static const JsonFields<N> fields{{"active", &N::active},
                                    {"offlineEarnActive", &N::offlineEarnActive},
                                    {"SendAfterHours", &N::SendAfterHours},
                                    {"Title", &N::Title},
                                    {"DescriptionText", &N::DescriptionText},
                                    {"offlineEarnTitle", &N::offlineEarnTitle},
                                    {"offlineEarnDescriptionText", &N::offlineEarnDescriptionText}};
  return fields;
}

// The root table, whose last ten entries are the nested objects, each read through its own table.
// Their JSON keys differ from the member names, as "Offer" does from offers, so renaming a member
// must leave the key alone or existing documents lose that object. The record's Coin_Reward_Mul
// has no entry, so a document cannot change it; only its ceiling, Coin_Reward_MaxMultiplier, can
// be set.
const JsonFields<D>& D::Fields() {
  static const JsonFields<D> fields{{"Coin_Reward_Txt", &D::Coin_Reward_Txt},
                                    {"Gems_Reward_Txt", &D::Gems_Reward_Txt},
                                    {"Game_Version", &D::Game_Version},
                                    {"Privacy_URL", &D::Privacy_URL},
                                    {"Term_Cond_URL", &D::Term_Cond_URL},
                                    {"Contact_URL", &D::Contact_URL},
                                    {"Show_ContactUs", &D::Show_ContactUs},
                                    {"Start_Gold", &D::Start_Gold},
                                    {"Start_Gems", &D::Start_Gems},
                                    {"LevelCompleteReward_StartCoin", &D::LevelCompleteReward_StartCoin},
                                    {"LevelCompleteReward_MinCoin", &D::LevelCompleteReward_MinCoin},
                                    {"LevelCompleteReward_MaxCoin", &D::LevelCompleteReward_MaxCoin},
                                    {"UpgradeIncrementCoin", &D::UpgradeIncrementCoin},
                                    {"Coin_Reward_Amt", &D::Coin_Reward_Amt},
                                    {"Coin_Reward_MaxMultiplier", &D::Coin_Reward_MaxMultiplier},
                                    {"Gems_Reward_Amt", &D::Gems_Reward_Amt},
                                    {"Time_2x_Min", &D::Time_2x_Min},
                                    {"Coin_2x_Min", &D::Coin_2x_Min},
                                    {"Castle_Health", &D::Castle_Health},
                                    {"Canon_CoolTime_1", &D::Canon_CoolTime_1},
                                    {"Canon_CoolTime_2", &D::Canon_CoolTime_2},
                                    {"Canon_CoolTime_3", &D::Canon_CoolTime_3},
                                    {"Enemy_Kill_Gold", &D::Enemy_Kill_Gold},
                                    {"Enemy_Speed", &D::Enemy_Speed},
                                    {"Canon_Enemy_TotalKill", &D::Canon_Enemy_TotalKill},
                                    {"Canon_Boss_TotalKill", &D::Canon_Boss_TotalKill},
                                    {"Canon_Enemy_Multiplier", &D::Canon_Enemy_Multiplier},
                                    {"Canon_Boss_Multiplier", &D::Canon_Boss_Multiplier},
                                    {"BossKill", &D::bossKill},
                                    {"ChestMoney", &D::chestMoney},
                                    {"PowerUps", &D::powerUps},
                                    {"Offer", &D::offers},
                                    {"OfflineEarn", &D::offlineEarn},
                                    {"UpdateNotice", &D::updateNotice},
                                    {"InGame_Promotion", &D::inGame_Promotion},
                                    {"UpdateVersion", &D::updateVersion},
                                    {"ShareButton", &D::shareButton},
                                    {"UnityNotification", &D::unityNotification}};
  return fields;
}

// States what a sensible document looks like. A limit holds the dotted path of a value, its lowest
// and highest sensible number, a severity and what the player would notice outside that range. The
// paths repeat the JSON keys as text, so a key renamed in Fields must be renamed here as well; the
// compiler does not notice a mismatch.
const JsonRules& D::Rules() {
  using S = JsonRules::Severity;
  // Ten million, a hundredth of the ceiling SavedInt sets for gold and gems, so a single grant or
  // price stays far below what a balance can hold.
  constexpr double kMany = 1e7;
  // A missing key counts as zero, which gives the lower limits a second use: with a limit of 1 a
  // forgotten Castle_Health falls out of range, while with a limit of 0 a forgotten
  // BossKill.goldMin passes. Products spell out the units: 24 * 60 is a day in minutes, 24 * 30 is
  // thirty days in hours. The designated names must stay in the order in which JsonRules declares
  // them.
  static const JsonRules rules{
      .missingReadsAsZero = true,
      .limits =
          {
              {"Start_Gold", 1, kMany, S::Error, "the first start grants 5000 gold instead"},
              {"Start_Gems", 1, kMany, S::Error, "the first start grants 500 gems instead"},
              {"LevelCompleteReward_StartCoin", 1, kMany, S::Warning, "the first win pays nothing"},
              {"LevelCompleteReward_MinCoin", 0, kMany, S::Error, "the level reward would shrink"},
              {"LevelCompleteReward_MaxCoin", 1, kMany, S::Warning, "the level reward never grows"},
              {"UpgradeIncrementCoin", 1, kMany, S::Error, "every upgrade is free"},
              {"Coin_Reward_Amt", 1, kMany, S::Error, "the gold video pays nothing"},
              {"Coin_Reward_MaxMultiplier", 1, 100, S::Warning, "the gold video's multiplier never grows"},
              {"Gems_Reward_Amt", 1, kMany, S::Error, "the gems video pays nothing"},
              {"Time_2x_Min", 0, 24 * 60, S::Warning, "a double speed of more than a day"},
              {"Coin_2x_Min", 1, 1000, S::Error, "the triple-gold bonus lasts no level"},
              {"Castle_Health", 1, 1e6, S::Error, "no castle: every level is lost at once"},
              {"Canon_CoolTime_1", 0.1, 60, S::Error, "the catapult reloads at once or hardly ever"},
              {"Canon_CoolTime_2", 0.1, 60, S::Error, "the catapult reloads at once or hardly ever"},
              {"Canon_CoolTime_3", 0.1, 60, S::Error, "the catapult reloads at once or hardly ever"},
              {"Enemy_Kill_Gold", 0.001, 1000, S::Error, "kills pay no gold or a fortune"},
              {"Enemy_Speed", 0.1, 50, S::Error, "enemies stand still or run past every defender"},
              {"BossKill.goldMin", 0, kMany, S::Error, "a negative gold drop"},
              {"BossKill.goldMax", 1, kMany, S::Error, "bosses drop no gold"},
              {"BossKill.gemsMin", 0, kMany, S::Error, "a negative gem drop"},
              {"BossKill.gemsMax", 1, kMany, S::Error, "bosses drop no gems"},
              {"ChestMoney.goldMin", 0, kMany, S::Error, "a negative chest"},
              {"ChestMoney.goldMax", 1, kMany, S::Error, "chests hold no gold"},
              {"ChestMoney.gemsMin", 0, kMany, S::Error, "a negative chest"},
              {"ChestMoney.gemsMax", 1, kMany, S::Error, "chests hold no gems"},
              {"PowerUps.power_1", 1, kMany, S::Error, "the heal spell is free"},
              {"PowerUps.power_2", 1, kMany, S::Error, "the meteor spell is free"},
              {"PowerUps.power_3", 1, kMany, S::Error, "the stun spell is free"},
              {"PowerUps.power_4", 1, kMany, S::Error, "the bomber spell is free"},
              {"PowerUps.power_5", 1, kMany, S::Error, "the mine spell is free"},
              {"PowerUps.power_6", 1, kMany, S::Error, "the ice spell is free"},
              {"PowerUps.power_7", 1, kMany, S::Error, "the poison spell is free"},
              {"PowerUps.random", 1, kMany, S::Error, "the spell wheel is free"},
              {"Offer.vip_coinperkillmultiplier", 1, 100, S::Error, "kills pay no gold"},
              {"Offer.vip_offlinecoinmultiplier", 1, 100, S::Error, "offline income pays nothing"},
              {"OfflineEarn.ResetTime", 1, 24 * 30, S::Error, "offline income never grows"},
              {"OfflineEarn.RewardAfterReset", 0, kMany, S::Error, "a negative offline income"},
              {"OfflineEarn.RewardPerMinute", 0, 1e5, S::Error, "a negative or runaway offline income"},
              {"UnityNotification.SendAfterHours", 0, 24 * 30, S::Error,
               "a reminder in the past or months away"},
          },
      .orders = {{"LevelCompleteReward_MinCoin", "LevelCompleteReward_MaxCoin"},
                 {"BossKill.goldMin", "BossKill.goldMax"},
                 {"BossKill.gemsMin", "BossKill.gemsMax"},
                 {"ChestMoney.goldMin", "ChestMoney.goldMax"},
                 {"ChestMoney.gemsMin", "ChestMoney.gemsMax"}},
      .parallel = {{"InGame_Promotion.Title", "InGame_Promotion.ImageURL", "InGame_Promotion.OpenURL"},
                   {"UnityNotification.Title", "UnityNotification.DescriptionText"}},
      .unused = {"Canon_Enemy_TotalKill", "Canon_Boss_TotalKill", "Canon_Enemy_Multiplier",
                 "Canon_Boss_Multiplier"}};
  // The limits look at one number at a time, so goldMin 3000 with goldMax 2000 passes them both;
  // the orders pairs exist for that case. The parallel groups name lists that are read by a common
  // index. The unused keys have entries in Fields, but neither apply method copies them, so the
  // record keeps its built-in numbers for those four.
  return rules;
}

// Must run before GetIds::applyDocument starts the share picture, because imageURL is set here.
// Values are copied whether or not the document named them, so a partial document does not keep
// the record's built-in numbers for the rest.
void D::applyEarlyObjects(GetIds& ids) const {
  ids.power_1 = powerUps.power_1;
  ids.power_2 = powerUps.power_2;
  ids.power_3 = powerUps.power_3;
  ids.power_4 = powerUps.power_4;
  ids.power_5 = powerUps.power_5;
  ids.power_6 = powerUps.power_6;
  ids.power_7 = powerUps.power_7;
  // Despite its short name this is a price, that of the spell wheel, and no random number.
  ids.random = powerUps.random;
  ids.vip_coinperkillmultiplier = offers.vip_coinperkillmultiplier;
  ids.vip_offlinecoinmultiplier = offers.vip_offlinecoinmultiplier;
  // The boss range goes to the record's unprefixed fields and the chest range to the chest ones
  // below. The source members share their names, so a mix-up would still compile.
  ids.goldMin = bossKill.goldMin;
  ids.goldMax = bossKill.goldMax;
  ids.gemsMin = bossKill.gemsMin;
  ids.gemsMax = bossKill.gemsMax;
  ids.chestGoldMin = chestMoney.goldMin;
  ids.chestGoldMax = chestMoney.goldMax;
  ids.chestGemsMin = chestMoney.gemsMin;
  ids.chestGemsMax = chestMoney.gemsMax;
  // An amount and a rate that are set separately: RewardAfterReset is not worked out from
  // ResetTime and RewardPerMinute. The built-in values do agree, as 8 hours are 480 minutes and
  // 480 times 8.56 is 4108.8, close to 4109. Changing one of the three calls for a look at the
  // other two.
  ids.OfflineEarn_ResetTime = offlineEarn.ResetTime;
  ids.OfflineTotalReward = offlineEarn.RewardAfterReset;
  ids.OfflineEarn_Rate = offlineEarn.RewardPerMinute;
  ids.Vipnoticeactive = updateNotice.Vipactive;
  ids.noticeVipDescription = updateNotice.Vip_Description;
  ids.MinVersion = updateNotice.MinVersion;
  ids.MaxVersion = updateNotice.MaxVersion;
  ids.shareSubject = shareButton.shareSubject;
  ids.shareText = shareButton.shareText;
  ids.imageURL = shareButton.imageURL;
}

// Must run before GetIds::applyDocument tests the notification switch and calls checkForUpdates,
// since both use fields set here. The notification's Title and DescriptionText lists are left out;
// fillNotificationTexts copies them right after this method.
void D::applyLateValues(GetIds& ids) const {
  ids.unityNotificationactive = unityNotification.active;
  ids.offlineEarnNotificationActive = unityNotification.offlineEarnActive;
  ids.SendAfterHours = unityNotification.SendAfterHours;
  ids.offlineEarnTitle = unityNotification.offlineEarnTitle;
  ids.offlineEarnDescriptionText = unityNotification.offlineEarnDescriptionText;
  // Both halves of the compulsory update test are set together, so the check never pairs a new
  // switch with an old version number.
  ids.updateActive = updateVersion.active;
  ids.update_OlderVersion_Code = updateVersion.OlderVersion_Code;
  // The reward texts are independent of the amounts copied further down: "1K" is not derived from
  // 1000. A document that changes Coin_Reward_Amt has to change Coin_Reward_Txt too, or the label
  // and the payment differ; the same holds for gems.
  ids.Coin_Reward_Txt = Coin_Reward_Txt;
  ids.Gems_Reward_Txt = Gems_Reward_Txt;
  // Stays text here and becomes a number only in checkForUpdates, where an empty text means that
  // no optional update is offered.
  ids.Game_Version = Game_Version;
  // An empty address in the document replaces the built-in one; there is no fallback.
  ids.Privacy_URL = Privacy_URL;
  ids.Term_Cond_URL = Term_Cond_URL;
  ids.Contact_URL = Contact_URL;
  ids.Show_ContactUs = Show_ContactUs;
  // Zero does not bring back the record's 2000 gold and 100 gems: by the notes in Rules, the first
  // start then grants 5000 and 500.
  ids.Start_Gold = Start_Gold;
  ids.Start_Gems = Start_Gems;
  ids.LevelCompleteReward_StartCoin = LevelCompleteReward_StartCoin;
  // Copied as they come, even when the lower end exceeds the upper; code that draws between the
  // two relies on the document having them in order.
  ids.LevelCompleteReward_MinCoin = LevelCompleteReward_MinCoin;
  ids.LevelCompleteReward_MaxCoin = LevelCompleteReward_MaxCoin;
  ids.UpgradeIncrementCoin = UpgradeIncrementCoin;
  ids.Coin_Reward_Amt = Coin_Reward_Amt;
  ids.Coin_Reward_MaxMultiplier = Coin_Reward_MaxMultiplier;
  ids.Gems_Reward_Amt = Gems_Reward_Amt;
  ids.Time_2x_Min = Time_2x_Min;
  ids.Coin_2x_Min = Coin_2x_Min;
  ids.Castle_Health = Castle_Health;
  // The built-in times fall from 4.5 to 3.5, but Rules limits each one only by itself, from 0.1 to
  // 60, and does not demand that they fall.
  ids.Canon_CoolTime_1 = Canon_CoolTime_1;
  ids.Canon_CoolTime_2 = Canon_CoolTime_2;
  ids.Canon_CoolTime_3 = Canon_CoolTime_3;
  // A fraction per kill: at the built-in 0.1 ten kills make one gold, which is why it is a float
  // and why its lower limit is 0.001 rather than 1.
  ids.Enemy_Kill_Gold = Enemy_Kill_Gold;
  ids.Enemy_Speed = Enemy_Speed;
}

}  // namespace rp
