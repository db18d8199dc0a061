/*
 * Checks where LiveSettings::Install takes each live address from. It fills the engine's
 * LiveAddresses from command line pairs, then ramparto.conf in the data folder, then built-in
 * defaults; an offline run leaves empty whatever was not given.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/LiveSettings.h"
#include "services/settings/LiveAddresses.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

TEST(LiveSettingsTest, TheCommandLineBeatsTheFileWhichBeatsTheMakersDefaults) {
  test::TestWorld world;
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before Install reads it. The lines mix spaces and no spaces around the equals sign and put a
  // comment after a value.
  std::ofstream(world.dataDir() / "ramparto.conf") << "# tried before publishing\n"
                                                      "settings-url = http://127.0.0.1:8765/settings.json\n"
                                                      "country-key=abcde  # the lookup's key\n"
                                                      "remote-config-url = http://127.0.0.1:8765\n"
                                                      "colour = blue\n"
                                                      "no equals sign\n";
  LiveAddresses& addresses = world.engine().system<LiveAddresses>();
  // Must exist before Install runs, or the warnings counted below would be missed.
  test::LogCapture log;
  LiveSettings::Install(addresses, {{"remote-config-url", "http://127.0.0.1:9000"}}, world.dataDir(), false);
  EXPECT_EQ(addresses.settingsUrl, "http://127.0.0.1:8765/settings.json");
  // This key is in both places, and the command line's value wins.
  EXPECT_EQ(addresses.remoteConfigUrl, "http://127.0.0.1:9000");
  EXPECT_EQ(addresses.countryKey, "abcde");
  EXPECT_EQ(addresses.countryUrl, LiveAddresses::kMakerCountryUrl);
  EXPECT_EQ(addresses.mediationUrl, LiveAddresses::kMakerMediationUrl);
  // One for the unknown key "colour" and one for the line without an equals sign; neither stops
  // the other lines from being used.
  EXPECT_EQ(log.count("not a known setting"), 2);
}

TEST(LiveSettingsTest, AnOfflineRunTakesOnlyTheAddressesItWasGiven) {
  test::TestWorld world;
  LiveAddresses& addresses = world.engine().system<LiveAddresses>();
  LiveSettings::Install(addresses, {{"settings-url", "http://127.0.0.1:1/s.json"}}, world.dataDir(), true);
  EXPECT_EQ(addresses.settingsUrl, "http://127.0.0.1:1/s.json");
  // Empty rather than the maker's default, which is what the offline flag changes.
  EXPECT_TRUE(addresses.remoteConfigUrl.empty());
  EXPECT_TRUE(addresses.countryUrl.empty());
  EXPECT_TRUE(addresses.mediationUrl.empty());
  EXPECT_TRUE(addresses.countryKey.empty());
}

}  // namespace
}  // namespace rp
