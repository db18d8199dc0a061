/*
 * Checks which folder the game's documents are looked for in and how MissingAssets words what is
 * absent. The tests build a folder of their own at dir_, whole, incomplete or not at all, and it
 * counts only once SetAssetDir has been given it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/Assets.h"

namespace rp {
namespace {

namespace fs = std::filesystem;

// A copy of the content folder's required documents, with one left out when asked.
class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    dir_ = fs::temp_directory_path() / ("ramparto-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override {
    // The chosen folder outlives the test, so the source tree's is put back before dir_ is
    // deleted.
    SetAssetDir(RP_ASSET_DIR);
    fs::remove_all(dir_);
  }

  void copyContent(const std::string& leftOut = "") {
    for (const char* document :
         {"battle/field.json", "battle/levels.json", "battle/units.json", "catapult/catapult.json",
          "defenders/defenders.json", "sounds/sounds.json"}) {
      if (document == leftOut) continue;
      fs::create_directories((dir_ / document).parent_path());
      fs::copy_file(fs::path(RP_ASSET_DIR) / document, dir_ / document);
    }
  }

  fs::path dir_;
};

TEST_F(AssetsTest, TheSourceTreesContentIsComplete) {
  EXPECT_EQ(MissingAssets(), "");
}

TEST_F(AssetsTest, AChosenFolderIsTheOneRead) {
  copyContent();
  SetAssetDir(dir_);
  EXPECT_EQ(AssetDir(), dir_);
  EXPECT_EQ(MissingAssets(), "");
}

TEST_F(AssetsTest, AMissingFolderIsNamed) {
  // SetUp only removes dir_, so without copyContent it does not exist.
  SetAssetDir(dir_);
  EXPECT_EQ(MissingAssets(), "the game's data folder " + dir_.string() + " does not exist");
}

TEST_F(AssetsTest, EveryMissingDocumentIsNamed) {
  copyContent("battle/levels.json");
  // One document is never copied and one is deleted afterwards, so the message has to list two.
  fs::remove(dir_ / "sounds" / "sounds.json");
  SetAssetDir(dir_);
  EXPECT_EQ(MissingAssets(),
            "the game's data folder " + dir_.string() + " lacks battle/levels.json, sounds/sounds.json");
}

TEST_F(AssetsTest, AFolderInPlaceOfADocumentDoesNotCount) {
  copyContent("defenders/defenders.json");
  // A folder bearing the document's name would satisfy a bare existence check.
  fs::create_directories(dir_ / "defenders" / "defenders.json");
  SetAssetDir(dir_);
  EXPECT_NE(MissingAssets().find("lacks defenders/defenders.json"), std::string::npos) << MissingAssets();
}

}  // namespace
}  // namespace rp
