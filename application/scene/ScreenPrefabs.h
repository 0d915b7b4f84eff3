#pragma once
// Builds the race display, the finish and revive screens, the coin overlay, the message banner, the
// menu, the store and the settings popup
// on the UI canvas ("Canvas", made when missing) from content/ui.json, and binds every button to
// its handler. Screens the controller's registry already holds get their layout; missing ones are
// made and registered. Also gives the counter its coin and fly labels, and settles the canvas's
// drawing order: race display at the back, coin overlay above the other screens, popups above it
// and the banner on top.
//
// Button paths (for scripted clicks): Canvas/Game/BtnFly; Canvas/Revive/Buttons/{Video,Coin,Close};
// Canvas/Finish/Buttons/{Start,Restart,Video,Home,Store,Rate,More,Sound,Facebook,Top};
// Canvas/Msg/Banner; Canvas/Menu/GameType/{Normal,Endless};
// Canvas/Menu/other/{BtnTop,BtnMore,BtnSettings}; Canvas/Menu/other/buttom/{btnShop,btnFacebook,
// btnPraise,btnSound}; Canvas/Store/Buttons/Back; Canvas/Store/Tabs/{buttonStore,buttonItem,
// buttonBall}; Canvas/Store/tabStore/Card/Video; Canvas/Store/tabItem/{Shield/Buy,Fly/Buy,
// FreeFly/Free}; Canvas/Store/tabBall/Scroll/background/Element<Index>/Press (the skin rows);
// Canvas/More/Card/{Close,Vibration,Sound,Music,Facebook,Twitter,Services}.
#include "engine/scene/Scene.h"

namespace Corvel::Application {
class Controller;
}

namespace Corvel::Application::SceneData {

void BuildScreens(Engine::Scene& scene, Controller& controller);

}  // namespace Corvel::Application::SceneData
