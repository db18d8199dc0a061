#pragma once

#include "engine/Engine.h"

namespace rp {

class Button;
class Text;
class UpgradeDetails;

// One line of the research window: it shows the part that fits the item's state — the start button
// with the research time (dimmed while the gold is short), the running countdown with its speed-ups,
// the top level, or an item whose effect is still to come.
class ResearchRow : public Behaviour {
 public:
  enum class State { Coming, Maxed, Running, Affordable, TooDear };

  Ref<UpgradeDetails> details;
  Ref<GameObject> idle;
  Ref<Button> startButton;
  Ref<Text> durationText;
  Ref<GameObject> running;
  Ref<GameObject> maxed;
  Ref<GameObject> coming;

  void Update() override;
  State state() const;
};

}  // namespace rp
