/*
 * Measures the labels of the loaded scene, hidden ones included, with the game's font and reports
 * those whose text does not fit. SetUp() stores large balances and a late level before loading, so
 * the labels are tested with long values. Each test brings the scene into a state, lets it settle
 * and expects misfits() to return an empty string; otherwise the string lists the labels by path.
 */
#include <sstream>
#include <string>

#include "engine/ui/Fonts.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/Utf8.h"
#include "tests/ui/ScreensFixture.h"

namespace rp {
namespace {

// Walks up the parents and puts each name in front, so a label Text in Panel under Canvas reads
// Canvas/Panel/Text. This tells apart labels that share an object name.
std::string PathOf(const Transform& t) {
  std::string path = t.gameObject()->name();
  for (const Transform* p = t.parent(); p != nullptr; p = p->parent())
    path = p->gameObject()->name() + "/" + path;
  return path;
}

// Every label of the scene, shown or not (a closed window keeps its authored words), laid out with the
// real font at 100 % text size: the whole text fits its rectangle and no word is split over two lines.
class TextFitTest : public test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    world.engine().system<Display>().setSize(1920, 1080);  // one reference unit is one pixel
    PlayerPrefs::SetInt(keys::kFirstStart, 1);
    PlayerPrefs::SetInt(keys::kLevel, 9);
    // Stored before loadGame(), so the money and gem labels have to hold five and four digits.
    PlayerPrefs::SetFloat(keys::kMoney, 99999.0f);
    PlayerPrefs::SetInt(keys::kGems, 9999);
  }

  // Returns one line per problem and an empty string when there is none. A label that is too tall
  // and also splits a word gets two lines.
  std::string misfits() {
    Fonts& fonts = world.engine().system<Fonts>();
    EXPECT_TRUE(fonts.available()) << "the test measures with the game's own font";
    TextRasterizer rasterizer(fonts);
    std::ostringstream out;
    for (Text* text : FindObjectsOfType<Text>(true)) {
      if (text->text.empty()) continue;
      const Rectangle box = text->GetComponent<UiRect>()->localRect();
      const std::vector<TextRun> runs = runsOf(*text);
      TextLayoutOptions options;
      // A best-fit label may shrink down to its minimum size, so it is measured there: text too
      // big even then cannot fit at all. Other labels are measured at their fixed size.
      options.pixelSize = static_cast<int>(text->bestFit ? text->bestFitMinSize : text->fontSize);
      options.wrap = text->horizontalOverflow == HorizontalWrapMode::Wrap;
      options.maxWidth = box.width;
      // With truncation on, the text could be cut to the box and its true height would go
      // unnoticed.
      options.truncate = false;
      const TextMetrics m = rasterizer.measure(runs, options);
      const std::string where = PathOf(*text->transform()) + " \"" + text->text + "\"";
      constexpr float kSlack = 1.0f;
      // One unit of slack absorbs rounding: in a box 40 high, a text of 41 passes and one of 42 is
      // reported.
      if (static_cast<float>(m.height) > box.height + kSlack)
        out << "too tall: " << where << " (" << m.height << " in " << box.height << ")\n";
      if (m.wordBroken) out << "a word is split: " << where << "\n";
    }
    return out.str();
  }

 private:
  // Rich text is split into styled runs so that its tags are not measured as words. In a plain
  // label the same characters are visible and stay in the single run.
  static std::vector<TextRun> runsOf(const Text& text) {
    const std::string clean = Utf8::Sanitize(text.text);
    return text.richText ? RichText::Parse(clean, text.color, text.bold, text.italic)
                         : std::vector<TextRun>{TextRun{clean, text.color, text.bold, text.italic}};
  }
};

TEST_F(TextFitTest, EveryBloodChoiceFitsItsLabel) {
  loadGame();
  for (int step = 0; step < 3; ++step) {
    menu().nextBlood();
    EXPECT_EQ(misfits(), "") << "with " << menu().bloodText->text;
  }
}

TEST_F(TextFitTest, EveryLabelOfTheBattleFitsItsBox) {
  loadGame();
  tap("PlayButton");
  settle();
  // Lets the battle run on, so the labels are measured with values from play and not just with
  // their opening ones.
  world.advance(3.0);
  EXPECT_EQ(misfits(), "");
}

// Each offer as it opens, with upgrade levels of three digits.
TEST_F(TextFitTest, EveryOfferWindowFitsItsWords) {
  // The array-like keys are built as strings with an index, and the other two are converted so
  // that the list has one type. They are stored before loading, when the upgrades take their
  // levels.
  for (const std::string& key :
       {keys::Key(keys::kCurrentLevel, 0), keys::Key(keys::kCurrentLevel, 1),
        std::string(keys::kArcherCurrentLevel), std::string(keys::kCanonCurrentLevel)})
    PlayerPrefs::SetInt(key, 198);
  loadGame();
  tap("PlayButton");
  settle();
  for (void (GameUI::*open)() : {&GameUI::AdsAdd1k_Coins, &GameUI::AdsAdd_Gems, &GameUI::timer_2X,
                                 &GameUI::coin_3X, &GameUI::AdsWarrioirUpgrade, &GameUI::AdsSpearUpgrade,
                                 &GameUI::AdsArcherUpgrade, &GameUI::AdsCanonUpgrade}) {
    (hud().*open)();
    settle();
    EXPECT_EQ(misfits(), "");
  }
}

TEST_F(TextFitTest, TheResultWindowsFitTheirWords) {
  loadGame();
  tap("PlayButton");
  settle();
  hud().PlayerWinner();
  world.advance(2.0);
  EXPECT_EQ(misfits(), "");
  // Both endings are shown in one scene without a reload, so the second check covers the labels as
  // both windows have left them.
  hud().LevelFailed();
  world.advance(2.0);
  EXPECT_EQ(misfits(), "");
}

}  // namespace
}  // namespace rp
