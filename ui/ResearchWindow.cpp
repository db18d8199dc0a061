/*
 * Opens and closes the research list, keeping the isPopUp flag and the time scale in step with it.
 * The window's own shown state decides whether either call does anything, so repeated calls change
 * nothing.
 */
#include "ui/ResearchWindow.h"

#include "engine/ui/UiWindow.h"
#include "game/state/GameFlags.h"
#include "ui/WindowsUI.h"

namespace rp {

Ref<ResearchWindow> ResearchWindow::Instance;

void ResearchWindow::Awake() {
  RegisterInstance(Instance, this);
}

void ResearchWindow::Start() {
  if (window) window->gameObject()->SetActive(false);
}

void ResearchWindow::Open() {
  if (!window || isOpen()) return;
  WindowsUI::PlayClick();
  GameFlags::isPopUp = true;
  Time::setTimeScale(0.0f);
  window->gameObject()->SetActive(true);
  window->SetTrigger("show");
}

void ResearchWindow::Close() {
  // Also covers a missing window, so it needs no test below.
  if (!isOpen()) return;
  WindowsUI::PlayClick();
  GameFlags::isPopUp = false;
  Time::setTimeScale(1.0f);
  window->SetTrigger("hide");
}

bool ResearchWindow::isOpen() const {
  return window && window->isShown();
}

}  // namespace rp
