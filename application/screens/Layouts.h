#pragma once
// The layouts of the single screens, each filled into its screen's object from its section of
// content/ui.json (see ScreenWidgets.h for the entries). Used by BuildScreens.
#include "application/content/Content.h"
#include "engine/scene/Scene.h"

namespace Engine {
class AudioSource;
}

namespace Corvel::Application {
class Controller;
namespace Screens {
class Game;
class Finish;
class Revive;
class Menu;
class Store;
class Pause;
class Promotion;
}  // namespace Screens
namespace Popups {
class More;
class CurrencyPresent;
class CurrencyPromotion;
class Leaderboard;
class Quit;
}  // namespace Popups
namespace UI {
struct Icon;
}
}  // namespace Corvel::Application

namespace Corvel::Application::SceneData {

void LayOutGame(Engine::Scene& scene, Controller& c, Screens::Game& game, const ContentReader& ui);
void LayOutFinish(Engine::Scene& scene, Screens::Finish& finish, const ContentReader& ui);
void LayOutRevive(Engine::Scene& scene, Screens::Revive& revive, const ContentReader& ui);
void LayOutMenu(Engine::Scene& scene, Screens::Menu& menu, const ContentReader& ui);
// Also reads the skins of content/store.json, paints their textures and gives the counter its
// fly labels of the ITEM tab.
void LayOutStore(Engine::Scene& scene, Controller& c, Screens::Store& store,
                 const ContentReader& ui);
void LayOutMore(Engine::Scene& scene, Popups::More& more, const ContentReader& ui);

// An icon picture of the menu or the settings popup: {"icon": glyph, "color": [r, g, b, a]}.
UI::Icon LoadIcon(const ContentReader& entry);
void LayOutPause(Engine::Scene& scene, Screens::Pause& pause, const ContentReader& ui);
void LayOutPromotion(Engine::Scene& scene, Controller& c, Screens::Promotion& promotion,
                     const ContentReader& ui);
// Also makes the controller's pool of coin pictures for the gift's burst.
void LayOutCurrencyPresent(Engine::Scene& scene, Controller& c, Popups::CurrencyPresent& present,
                           const ContentReader& ui);
void LayOutCurrencyPromotion(Engine::Scene& scene, Popups::CurrencyPromotion& promotion,
                             const ContentReader& ui);
void LayOutLeaderboard(Engine::Scene& scene, Popups::Leaderboard& board, const ContentReader& ui);
// The question before the game ends from the menu: quit or stay.
void LayOutQuit(Engine::Scene& scene, Popups::Quit& quit, const ContentReader& ui);

// Coins flying from the middle of `parent` to its top right corner (where the coin counter is)
// while the animator's "aniPlay" flag is set: `count` coin glyphs, the whole flight `time`
// seconds; the coins are gone once it has played.
Engine::GameObject* CoinFlight(Engine::Scene& scene, Engine::GameObject* parent,
                               const ContentReader& entry);

// The short chime of a granted reward.
Engine::AudioSource* CoinSound(Engine::Scene& scene, Engine::GameObject* parent);

}  // namespace Corvel::Application::SceneData
