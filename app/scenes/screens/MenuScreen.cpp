/*
 * Fills the menu root with the title, the player card, the settings column, the blood chooser, the
 * promotion card and the Play button. Widgets that change later are stored in MenuUI, and presses
 * go back to MenuUI's methods, except the news button, which opens a window of WindowsUI. The
 * menu, its root and the windows controller must therefore be set in the parts before the build.
 * The two level lines and the promotion card are built complete but left switched off, and MenuUI
 * holds their objects so that it can show them.
 */
#include "app/scenes/screens/ScreenBuilders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSprites.h"
#include "game/state/PlayerData.h"
#include "ui/MenuUI.h"
#include "ui/UiIcons.h"
#include "ui/WindowsUI.h"

namespace rp {

namespace {

constexpr int kNameLimit = 16;

// One setting of the right-hand column: an on and an off button in the same place (the menu shows
// one of them) and a caption under them.
void SettingPair(ScreenKit& kit, Component* parent, const std::string& name, float y,
                 const std::string& caption, std::shared_ptr<const ImageRGBA> onIcon,
                 std::shared_ptr<const ImageRGBA> offIcon, std::function<void()> toggle, Ref<GameObject>& on,
                 Ref<GameObject>& off) {
  // The on and off parameters are references into the caller's fields, so these assignments are
  // what gives the menu its buttons. The toggle is copied here because the second button needs it
  // too; moving it already at this point would leave the off button with an empty handler.
  on = kit.roundButton(parent, name + "On", {0.0f, y}, Anchor::TopRight, 118.0f, std::move(onIcon),
                       palette::kBlue, toggle)
           ->gameObject();
  off = kit.roundButton(parent, name + "Off", {0.0f, y}, Anchor::TopRight, 118.0f, std::move(offIcon),
                        palette::kGrey, std::move(toggle))
            ->gameObject();
  // The caption is 140 wide and the button 118, so shifting it right by half the difference, 11,
  // centres it under the button. Its top lies 122 below the button's top: the button's 118 and a
  // gap of 4.
  kit.label(parent, caption, {Anchor::TopRight, {11.0f, y - 122.0f}, {140.0f, 40.0f}}, 30.0f);
}

}  // namespace

void BuildMenuScreen(ScreenKit& kit, ScreenParts& parts) {
  UiBuilder& ui = kit.ui();
  MenuUI* menu = parts.scene.menu;
  UiRect* root = parts.scene.menuRoot;

  // The title over the castle.
  Text* title =
      kit.label(root, "RAMPARTO", {Anchor::Top, {0.0f, -230.0f}, {1100.0f, 200.0f}}, 170.0f, palette::kGold);
  title->outline = 8.0f;
  title->outlineColor = Color::Rgb(96, 46, 10);
  kit.label(root, "Hold the castle. Break the siege.", {Anchor::Top, {0.0f, -430.0f}, {1200.0f, 70.0f}},
            50.0f);

  // The player card: picture, name, level badge.
  Image* card =
      kit.panel(root, "PlayerCard", {Anchor::TopLeft, {30.0f, -30.0f}, {660.0f, 176.0f}}, palette::kPill, 40);
  // The list has to be filled before the next statement, which takes the first portrait from it as
  // the starting picture.
  menu->profileSprite = {UiIcons::Avatar(0), UiIcons::Avatar(1)};
  menu->profileImg =
      kit.icon(card, "Profile", {Anchor::Left, {14.0f, 0.0f}, {148.0f, 148.0f}}, menu->profileSprite[0]);
  // The field starts at 180, which is 18 past the right edge of the portrait (14 + 148). In the
  // card's height of 176 it covers 20 to 94 from the top, and the level line under it covers 100
  // to 162.
  InputField* name = ui.inputField(card, "UserName", {Anchor::TopLeft, {180.0f, -20.0f}, {456.0f, 74.0f}},
                                   "Enter your name", kNameLimit);
  // The listener keeps a Ref and tests it, so an edit that ends after the menu is gone does
  // nothing. The text it receives is ignored, since SaveUserName takes no argument; the menu
  // reaches the field through _usernameText.
  name->onEndEdit.AddListener([ref = Ref<MenuUI>(menu)](const std::string&) {
    if (MenuUI* m = ref.get()) m->SaveUserName();
  });
  // Passing true asks for inactive children as well, so a text that is hidden at this moment loses
  // its outline too.
  for (Text* t : name->gameObject()->GetComponentsInChildren<Text>(true)) t->outline = 0.0f;
  if (auto* back = name->GetComponent<Image>()) back->sprite = ScreenKit::Rounded(456, 74, 18);
  menu->_usernameText = name;
  // This line and the level badge below share one place and size, so they are meant to be shown
  // one at a time. Both start switched off.
  UiRect* recruit = ui.group(card, "Recruit", {Anchor::BottomLeft, {180.0f, 14.0f}, {456.0f, 62.0f}});
  kit.label(recruit, "New recruit", Place::Fill(), 40.0f, Color::Rgb(200, 210, 230), TextAnchor::MiddleLeft);
  recruit->gameObject()->SetActive(false);
  UiRect* badge = ui.group(card, "LevelBadge", {Anchor::BottomLeft, {180.0f, 14.0f}, {456.0f, 62.0f}});
  kit.icon(badge, "Star", {Anchor::Left, {0.0f, 0.0f}, {58.0f, 58.0f}}, UiIcons::Star());
  // The level is read once, while the menu is being built. MenuUI gets the badge's object but not
  // this label, so a later change of level does not reach the text through the fields set here.
  kit.label(badge, "Level " + std::to_string(PlayerData::DisplayLevel()),
            {Anchor::StretchLeft, {70.0f, 0.0f}, {380.0f, 0.0f}}, 44.0f, palette::kGold,
            TextAnchor::MiddleLeft);
  badge->gameObject()->SetActive(false);
  // The order counts: index 0 is the recruit line, index 1 the level badge.
  menu->PlayerInfoLevel = {recruit->gameObject(), badge->gameObject()};

  // Settings, share and the notice down the right-hand side.
  UiRect* column = ui.group(root, "Settings", {Anchor::TopRight, {-40.0f, -170.0f}, {160.0f, 880.0f}});
  SettingPair(kit, column, "Sound", 0.0f, "Sound", UiIcons::Sound(true), UiIcons::Sound(false),
              Call(menu, &MenuUI::ToggleSound), menu->soundOnBtn, menu->soundOffBtn);
  SettingPair(kit, column, "Music", -170.0f, "Music", UiIcons::Music(true), UiIcons::Music(false),
              Call(menu, &MenuUI::ToggleMusic), menu->musicOnBtn, menu->musicOffBtn);
  SettingPair(kit, column, "Vibration", -340.0f, "Vibrate", UiIcons::Vibration(true),
              UiIcons::Vibration(false), Call(menu, &MenuUI::ToggleVibration), menu->vibrationOnBtn,
              menu->vibrationOffBtn);
  kit.roundButton(column, "Share", {0.0f, -510.0f}, Anchor::TopRight, 118.0f, UiIcons::Share(),
                  palette::kGreen, WithClick(Call(menu, &MenuUI::ShareButton)));
  kit.label(column, "Share", {Anchor::TopRight, {11.0f, -632.0f}, {140.0f, 40.0f}}, 30.0f);
  // The news button and its caption share a group, so switching noticeButton shows or hides them
  // together.
  UiRect* notice = ui.group(column, "Notice", {Anchor::TopRight, {0.0f, -680.0f}, {160.0f, 170.0f}});
  kit.roundButton(notice, "Notice", {0.0f, 0.0f}, Anchor::TopRight, 118.0f, UiIcons::Notice(),
                  palette::kOrange, Call(parts.windows, &WindowsUI::OpenNoticeWindow));
  kit.label(notice, "News", {Anchor::TopRight, {11.0f, -116.0f}, {140.0f, 40.0f}}, 30.0f);
  menu->noticeButton = notice->gameObject();

  // The blood setting, bottom left over the upgrade bar's row.
  Image* blood =
      kit.panel(root, "Blood", {Anchor::BottomLeft, {40.0f, 230.0f}, {560.0f, 140.0f}}, palette::kPill, 40);
  // The positive offset lifts the caption over the panel's top edge: of its 50 units, 44 stand
  // above the edge and 6 reach inside.
  kit.label(blood, "Blood", {Anchor::Top, {0.0f, 44.0f}, {300.0f, 50.0f}}, 36.0f, Color::Rgb(220, 220, 230));
  kit.roundButton(blood, "BloodPrevious", {14.0f, 0.0f}, Anchor::Left, 104.0f, UiIcons::ArrowLeft(),
                  palette::kBlue, WithClick(Call(menu, &MenuUI::previousBlood)));
  kit.roundButton(blood, "BloodNext", {-14.0f, 0.0f}, Anchor::Right, 104.0f, UiIcons::ArrowRight(),
                  palette::kBlue, WithClick(Call(menu, &MenuUI::nextBlood)));
  // Across the panel's 560 units the left arrow ends at 118, the drop covers 138 to 194, the text
  // 202 to 438, and the right arrow starts at 442. Widening one piece means moving its neighbours.
  // The drop and the text start in the same red, to agree with the starting words.
  menu->bloodDrop = kit.icon(blood, "Drop", {Anchor::Left, {138.0f, 0.0f}, {56.0f, 56.0f}},
                             UiIcons::BloodDrop(), Color::Rgb(255, 0, 76));
  // Between the drop and the right arrow, sized so the longest choice ("Green Blood") fits on one line.
  menu->bloodText = kit.label(blood, "Red Blood", {Anchor::Left, {202.0f, 0.0f}, {236.0f, 80.0f}}, 36.0f,
                              Color::Rgb(255, 0, 76));

  // The cross-promotion card, shown only when the settings promote an app.
  Image* promo = kit.panel(root, "Promo", {Anchor::Left, {40.0f, 60.0f}, {420.0f, 360.0f}}, palette::kPanel);
  kit.label(promo, "Try our other game", {Anchor::Top, {0.0f, -10.0f}, {400.0f, 56.0f}}, 34.0f,
            palette::kGold);
  // The picture and the name stay blank here; MenuUI gets both widgets so that it can put the
  // promoted app into them.
  menu->adGameImage = kit.icon(promo, "Picture", {Anchor::Center, {0.0f, 20.0f}, {360.0f, 170.0f}}, nullptr);
  menu->adGameName = kit.label(promo, "", {Anchor::Bottom, {0.0f, 110.0f}, {400.0f, 56.0f}}, 38.0f);
  kit.button(promo, "PromoOpen", {Anchor::Bottom, {0.0f, 20.0f}, {300.0f, 90.0f}}, "Open", palette::kGreen,
             WithClick(Call(menu, &MenuUI::inOpenAppPromo)), nullptr, 44.0f);
  menu->inAppPromoObj = promo->gameObject();
  // Switching off the card's object hides everything inside it, so the picture, the name and the
  // button need no switches of their own.
  promo->gameObject()->SetActive(false);

  // Over the upgrade bar.
  kit.button(root, "Play", {Anchor::Bottom, {0.0f, 230.0f}, {600.0f, 180.0f}}, "PLAY", palette::kGreen,
             WithClick(Call(menu, &MenuUI::StartGame)), UiIcons::Play(), 96.0f);
}

}  // namespace rp
