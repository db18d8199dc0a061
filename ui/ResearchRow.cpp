/*
 * Works out one state each frame and shows the part of the row that matches it, so nothing has to
 * tell the row about a change.
 */
#include "ui/ResearchRow.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/Wallet.h"
#include "game/upgrades/UpgradeDetails.h"

namespace rp {

// The order decides: a running item reads Running whatever the gold. A price of 500 is Affordable
// at 500 gold and TooDear at 499 or with no wallet.
ResearchRow::State ResearchRow::state() const {
  const UpgradeDetails* d = details.get();
  if (d == nullptr || !d->hasEffect()) return State::Coming;
  if (d->running()) return State::Running;
  if (d->maxed()) return State::Maxed;
  const Wallet* wallet = Wallet::Instance;
  return wallet != nullptr && wallet->GetMoney() >= d->GetCurrentPrice() ? State::Affordable : State::TooDear;
}

void ResearchRow::Update() {
  const State s = state();
  const bool waiting = s == State::Affordable || s == State::TooDear;
  if (idle) idle->SetActive(waiting);
  if (running) running->SetActive(s == State::Running);
  if (maxed) maxed->SetActive(s == State::Maxed);
  if (coming) coming->SetActive(s == State::Coming);
  if (startButton) startButton->interactable = s == State::Affordable;
  if (waiting && durationText && details)
    durationText->text = UpgradeDetails::FormatTimer(details->researchTime());
}

}  // namespace rp
