#include "app/scenes/assembly/Scenes.h"
#include "app/scenes/screens/ScreenKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/SaveNotice.h"

namespace rp {

// Over every other canvas, and made of pictures and text only, so that it never takes a press. It
// sits low in the middle, between the menu's corner controls and clear of the level's header.
void BuildSaveNotice() {
  ScreenKit kit;
  Canvas* canvas = kit.ui().canvas("SaveNotice", 200);
  auto* notice = canvas->gameObject()->AddComponent<SaveNotice>();
  const Place place{Anchor::Bottom, {0.0f, 8.0f}, {980.0f, 84.0f}};
  Image* pill = kit.icon(canvas, "SaveNoticePanel", place, ScreenKit::Rounded(980, 84, 24), palette::kPill);
  Text* line = kit.label(pill, "", Place::Fill(10.0f), 30.0f, palette::kGold);
  line->bestFit = true;
  notice->panel = pill->gameObject();
  notice->message = line;
  pill->gameObject()->SetActive(false);
}

}  // namespace rp
