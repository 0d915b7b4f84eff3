#pragma once
// "Back" (Escape, a gamepad's B): one step back from where the player is, never a lost run or
// day. In order:
// - a popup on top closes (the quit question, the leaderboard, the settings, the coin gift; the
//   coin popup that is still counting its coins in keeps them and closes by itself);
// - the daily calendar closes without claiming (the day stays open for later);
// - the store goes back to where it was opened from;
// - a race pauses, and a paused race is left for the menu;
// - the revive offer is declined ("no thanks"), the results go to the full menu;
// - the menu asks whether to quit the game.
// While a screen is changing (between states) it does nothing.
namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::Screens {

void GoBack(Controller& c);

}  // namespace Corvel::Application::Screens
