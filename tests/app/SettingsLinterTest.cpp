/*
 * Checks the settings linter in process through SettingsLinter::Lint and as the `lint-settings`
 * command of the game binary. Most cases take a shipped document, change it through Edited and
 * pass it to Expect, which compares the exit code and looks for one line among the findings. Exit
 * code 0 means warnings at most, 1 at least one error, and 2 a text that could not be read. The
 * edited cases rely on the shipped documents giving no findings of their own, which the first test
 * makes sure of.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SettingsLinter.h"
#include "tests/support/TestWorld.h"

namespace rp {
namespace {

using Json = nlohmann::json;
using Kind = SettingsLinter::Kind;

// Paths are relative to the folder above the assets. A file that cannot be opened gives an empty
// string, which Edited cannot parse and Lint reports as unreadable.
std::string SourceFile(const std::string& path) {
  std::ifstream in(std::string(RP_ASSET_DIR) + "/../" + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A shipped document with one change.
std::string Edited(const std::string& path, const std::function<void(Json&)>& edit) {
  // Parsed afresh on each call, so an edit never reaches another case. The result is compact and
  // has its keys in sorted order, so it matches the file in content but not in layout.
  Json document = Json::parse(SourceFile(path));
  edit(document);
  return document.dump();
}

// Joins the findings in the order the linter gives them, each ended by a line break. An empty
// string therefore means no findings, not even a warning.
std::string Lines(const SettingsLinter::Result& result) {
  std::string lines;
  for (const auto& f : result.findings) lines += f.line() + "\n";
  return lines;
}

// Relative to the folder above the assets, as SourceFile expects them.
const char* const kSample = "tools/sample-settings.json";
const char* const kAds = "tools/live/remote-config.json";
const char* const kMediation = "tools/live/mediation.json";

TEST(SettingsLinterTest, TheShippedDocumentsAreCleanAndTheirKindIsGuessed) {
  const struct {
    const char* path;
    Kind kind;
  } cases[] = {{kSample, Kind::Settings},
               {"tools/live/settings.json", Kind::Settings},
               {kAds, Kind::Ads},
               {kMediation, Kind::Mediation}};
  for (const auto& c : cases) {
    // With no kind given, the linter has to tell it from the document's content; the path is not
    // passed on.
    const auto result = SettingsLinter::Lint(SourceFile(c.path), std::nullopt);
    EXPECT_EQ(result.kind, c.kind) << c.path;
    EXPECT_EQ(Lines(result), "") << c.path;
    EXPECT_EQ(result.exitCode(), 0) << c.path;
  }
}

// A document and the verdict on it. The exit code judges the whole document while `line` picks out
// one finding, so the two can differ in severity. An empty `line` is found in any output and
// leaves only the exit code checked.
struct Case {
  const char* name;
  Kind kind;
  std::string text;
  int exitCode;
  // A line the linter must print.
  std::string line;
};

// Lints with the kind given, so a damaged document cannot fail by being taken for another kind.
// The line is searched as a substring: a case may give just its beginning, as "error: Enemy_Speed:
// 200 is outside" does, and other findings may stand beside it.
void Expect(const Case& c) {
  const auto result = SettingsLinter::Lint(c.text, c.kind);
  EXPECT_EQ(result.exitCode(), c.exitCode) << c.name << "\n" << Lines(result);
  EXPECT_NE(Lines(result).find(c.line), std::string::npos) << c.name << "\n" << Lines(result);
}

TEST(SettingsLinterTest, SettingsDocumentFindings) {
  // Each exit code shows how grave the change is. Power_1 is added beside an intact power_1 and
  // leaves 0, while text in Start_Gold gives 1. Some expected lines also quote values of the
  // sample: goldMin is set to 5000, but the 3400 it is compared with is the sample's own goldMax,
  // so a change there has to be followed here.
  const Case cases[] = {
      {"missing castle", Kind::Settings, Edited(kSample, [](Json& d) { d.erase("Castle_Health"); }), 1,
       "error: Castle_Health: missing: reads as 0; no castle: every level is lost at once"},
      {"misspelt key", Kind::Settings,
       Edited(kSample,
              [](Json& d) {
                // The value is copied before its key is erased. The document then has two
                // findings, an error for the missing Castle_Health and the warning expected here,
                // which is why the exit code is 1 although the line is a warning.
                d["Castle_Helth"] = d["Castle_Health"];
                d.erase("Castle_Health");
              }),
       1, "warning: Castle_Helth: unknown key (did you mean Castle_Health?)"},
      {"misspelt nested key is only a warning", Kind::Settings,
       Edited(kSample, [](Json& d) { d["PowerUps"]["Power_1"] = 5; }), 0,
       "warning: PowerUps.Power_1: unknown key (did you mean power_1?)"},
      {"text for a number", Kind::Settings, Edited(kSample, [](Json& d) { d["Start_Gold"] = "2000"; }), 1,
       "error: Start_Gold: wrong type: a 32-bit integer expected, found string"},
      {"fraction for an integer", Kind::Settings, Edited(kSample, [](Json& d) { d["Start_Gold"] = 1.5; }), 1,
       "error: Start_Gold: wrong type"},
      {"array for an object", Kind::Settings, Edited(kSample, [](Json& d) { d["BossKill"] = Json::array(); }),
       1, "error: BossKill: wrong type: an object expected, found array"},
      {"number in a list of texts", Kind::Settings,
       Edited(kSample, [](Json& d) { d["UnityNotification"]["Title"] = {7}; }), 1,
       "error: UnityNotification.Title[0]: wrong type: a string expected"},
      {"unequal promotion arrays", Kind::Settings,
       Edited(kSample,
              [](Json& d) {
                d["InGame_Promotion"]["Title"] = {"A", "B"};
                d["InGame_Promotion"]["ImageURL"] = {"a.png", "b.png"};
                // A braced list with one text becomes an array of one, not a plain string, so the
                // lengths are 2, 2 and 1. The finding stands under the first array of the group,
                // though the third is the short one.
                d["InGame_Promotion"]["OpenURL"] = {"https://a"};
              }),
       1,
       "error: InGame_Promotion.Title: arrays read side by side differ in length (InGame_Promotion.Title 2, "
       "InGame_Promotion.ImageURL 2, InGame_Promotion.OpenURL 1)"},
      {"zero castle", Kind::Settings, Edited(kSample, [](Json& d) { d["Castle_Health"] = 0; }), 1,
       "error: Castle_Health: 0 is outside 1 to 1000000: no castle"},
      {"runaway speed", Kind::Settings, Edited(kSample, [](Json& d) { d["Enemy_Speed"] = 200; }), 1,
       "error: Enemy_Speed: 200 is outside"},
      {"bounds the wrong way round", Kind::Settings,
       Edited(kSample, [](Json& d) { d["BossKill"]["goldMin"] = 5000; }), 1,
       "error: BossKill.goldMin: 5000 is above BossKill.goldMax (3400)"},
      {"missing object reads as all zero", Kind::Settings,
       Edited(kSample, [](Json& d) { d.erase("PowerUps"); }), 1,
       "error: PowerUps.power_1: missing: reads as 0; the heal spell is free"},
      {"a key that zero does not break is a warning", Kind::Settings,
       Edited(kSample, [](Json& d) { d.erase("Show_ContactUs"); }), 0,
       "warning: Show_ContactUs: missing: reads as false"},
      {"keys read but never used may be left out", Kind::Settings,
       Edited(kSample, [](Json& d) { d.erase("Canon_Boss_Multiplier"); }), 0, ""},
  };
  for (const Case& c : cases) Expect(c);
  // Nothing to say about a key the reader does not use.
  const auto result = SettingsLinter::Lint(Edited(kSample, [](Json& d) { d.erase("Canon_Boss_Multiplier"); }),
                                           Kind::Settings);
  // The last case above can check only the exit code, which a warning would leave at 0 as well;
  // this demands that there is no finding at all.
  EXPECT_EQ(Lines(result), "");
}

TEST(SettingsLinterTest, AdConfigurationAndMediationFileFindings) {
  // An ad record is accepted in three forms: as JSON text under "Json", as an object under "Json",
  // or on its own. Findings inside the wrapped object carry the "Json." prefix. The two cases with
  // an empty line check only that keys left out do not raise the exit code.
  const Case cases[] = {
      {"ad record as JSON text, keys left out keep theirs", Kind::Ads, R"({"Json": "{\"AdsTimer\": 3}"})", 0,
       ""},
      {"ad record on its own", Kind::Ads, R"({"is_Unity": true, "AdsTimer": 2})", 0, ""},
      {"ad text that is not JSON", Kind::Ads, R"({"Json": "{\"AdsTimer\": "})", 1,
       "error: Json: not valid JSON text"},
      {"ad switch as text", Kind::Ads, Edited(kAds, [](Json& d) { d["Json"]["is_Vungle"] = "yes"; }), 1,
       "error: Json.is_Vungle: wrong type: a boolean expected, found string"},
      {"misspelt ad key", Kind::Ads, Edited(kAds, [](Json& d) { d["Json"]["AdsTimr"] = 3; }), 0,
       "warning: Json.AdsTimr: unknown key (did you mean AdsTimer?)"},
      {"a year-long cool-down", Kind::Ads, Edited(kAds, [](Json& d) { d["Json"]["AdsTimer"] = 100000; }), 1,
       "error: Json.AdsTimer: 100000 is outside 0 to 8760"},
      {"mediation kind out of range", Kind::Mediation,
       Edited(kMediation, [](Json& d) { d["rewardedMediation"] = 2; }), 1,
       "error: rewardedMediation: 2 is outside 0 to 1"},
      {"unknown network", Kind::Mediation,
       Edited(kMediation, [](Json& d) { d["advertisers"][1]["advertiser"] = 12; }), 1,
       "error: advertisers[1].advertiser: 12 is outside 0 to 9: no such network"},
      {"negative order", Kind::Mediation,
       Edited(kMediation, [](Json& d) { d["advertisers"][0]["rewardedSettings"]["orderAndroid"] = -1; }), 1,
       "error: advertisers[0].rewardedSettings.orderAndroid: -1 is outside"},
      {"weights as text", Kind::Mediation,
       Edited(kMediation, [](Json& d) { d["advertisers"][0]["rewardedSettings"]["weightAndroid"] = "50"; }),
       1, "error: advertisers[0].rewardedSettings.weightAndroid: wrong type"},
      {"no network in rewarded mediation", Kind::Mediation,
       Edited(kMediation,
              [](Json& d) {
                // Zero is within range, unlike the -1 above, and takes a network out of rewarded
                // mediation. With zero everywhere each entry is still valid, so the result is one
                // warning about the whole list and exit code 0.
                for (Json& a : d["advertisers"]) a["rewardedSettings"]["orderAndroid"] = 0;
              }),
       0, "warning: advertisers: no network has a rewarded orderAndroid: no rewarded video is shown"},
  };
  for (const Case& c : cases) Expect(c);
}

// A text that cannot be judged gives 2 and a reason in `unreadable`, instead of findings. That
// covers an empty text, one cut short, a broken literal, and "[1, 2]", which is valid JSON but not
// an object.
TEST(SettingsLinterTest, WhatCannotBeReadIsToldApart) {
  // 1e400 is beyond a double: the JSON reader throws out_of_range, not a parse error.
  for (const char* text : {"", "{\"Castle_Health\": ", "[1, 2]", "nul", "{\"Castle_Health\": 1e400}"}) {
    const auto result = SettingsLinter::Lint(text, std::nullopt);
    EXPECT_EQ(result.exitCode(), 2) << text;
    EXPECT_FALSE(result.unreadable.empty()) << text;
  }
}

// The game program itself, as the maker runs it: its exit code and what it printed.
std::pair<int, std::string> RunLinter(const std::string& arguments) {
  // `2>&1` puts stderr into the same pipe, so the tests see findings, summary and failure messages
  // whichever stream they were printed on.
  std::FILE* pipe =
      ::popen((std::string(RP_GAME_BINARY) + " lint-settings " + arguments + " 2>&1").c_str(), "r");
  std::string out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(SettingsLinterTest, TheCommandPrintsALinePerFindingASummaryAndExitsByTheWorst) {
  test::TempDir dir;
  // The stream is a temporary, closed at the end of its statement, so the text is complete on disk
  // before the linter is started on the returned path.
  const auto write = [&dir](const std::string& name, const std::string& text) {
    std::ofstream(dir.path() / name) << text;
    return (dir.path() / name).string();
  };
  const std::string sample = std::string(RP_ASSET_DIR) + "/../" + kSample;
  // The summary repeats the path as it was given, so the expected text is built from the same
  // string.
  EXPECT_EQ(RunLinter(sample), std::make_pair(0, sample + ": settings document: clean\n"));

  const std::string broken = write("broken.json", Edited(kSample, [](Json& d) {
                                     d["Castle_Helth"] = 20;
                                     d.erase("Castle_Health");
                                   }));
  const auto [code, out] = RunLinter(broken);
  EXPECT_EQ(code, 1);
  // Compared whole, so the order counts too: the error, then the warning, then the summary with
  // its counts. The misspelt key and the missing one are two separate findings.
  EXPECT_EQ(out,
            "error: Castle_Health: missing: reads as 0; no castle: every level is lost at once\n"
            "warning: Castle_Helth: unknown key (did you mean Castle_Health?)\n" +
                broken + ": settings document: 1 error, 1 warning\n");

  // A document without its closing brace and a file that does not exist both end with 2, since
  // neither could be judged.
  EXPECT_EQ(RunLinter(write("cut.json", "{\"Castle_Health\": 2")).first, 2);
  EXPECT_EQ(RunLinter((dir.path() / "absent.json").string()).first, 2);
  // Told what it is, a settings document is not taken for a mediation file.
  EXPECT_EQ(RunLinter("--kind mediation " + sample).first, 0);
  // The settings keys are unknown to the mediation check and draw warnings, not errors, which fits
  // the exit code 0 above.
  EXPECT_NE(RunLinter("--kind mediation " + sample).second.find("unknown key"), std::string::npos);
}

}  // namespace
}  // namespace rp
