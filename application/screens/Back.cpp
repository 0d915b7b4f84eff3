/*
 * Turns a back press into at most one handler call. Popups are tried first in a fixed order, and
 * the first one shown takes the press, so the screen underneath does not react to it. With no
 * popup up, the controller's state picks the screen, whose own handler does the leaving.
 */
#include "application/screens/Back.h"

#include "application/Controller.h"
#include "application/popups/CurrencyPresent.h"
#include "application/popups/CurrencyPromotion.h"
#include "application/popups/Leaderboard.h"
#include "application/popups/More.h"
#include "application/popups/Quit.h"
#include "application/screens/Finish.h"
#include "application/screens/Pause.h"
#include "application/screens/Promotion.h"
#include "application/screens/Revive.h"
#include "application/screens/Store.h"

namespace Corvel::Application::Screens {

namespace {

// A pointer that is set is not enough: the node counts as shown while its create state is on.
bool Shown(const Node* node) { return node && node->states.create; }

// Closes the popup on top; false when none is open.
bool ClosePopup(Controller& c) {
  Controller::Popups& p = c.popups;
  if (Shown(p.quit)) {
    p.quit->OnStay();
    return true;
  }
  if (Shown(p.leaderboard)) {
    p.leaderboard->OnClose();
    return true;
  }
  if (Shown(p.more)) {
    p.more->OnClose();
    return true;
  }
  if (Shown(p.present)) {
    p.present->OnClose();
    return true;
  }
  // The coin popup grants its coins half a second in and closes itself soon after: back waits.
  return Shown(p.promotion);
}

}  // namespace

void GoBack(Controller& c) {
  if (ClosePopup(c)) return;
  using S = Controller::State;
  switch (c.state) {
    case S::PROMOTION:
      if (c.screens.promotion) c.screens.promotion->OnClose();
      break;
    case S::STORE:
      if (c.screens.store) c.screens.store->OnBack();
      break;
    case S::GAME:
      // No Shown test here, because the call must also reach the pause screen while the race is
      // still running.
      if (c.screens.pause) c.screens.pause->Back();
      break;
    case S::REVIVE:
      if (Shown(c.screens.revive)) c.screens.revive->OnClose();
      break;
    case S::FINISH:
      if (Shown(c.screens.finish)) c.screens.finish->OnHome();
      break;
    case S::MENU:
      if (c.popups.quit) c.popups.quit->Show();
      break;
    case S::NONE:
      break;
  }
}

}  // namespace Corvel::Application::Screens
