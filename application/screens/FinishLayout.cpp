// The results screen's layout: a dimmed backdrop that keeps the pointer off the track, the
// heading and the outcome word at the top, the normal, endless or daily results in the middle (the
// first two with their reward bars), the next-race / restart button and the video offer below them,
// and a row of small buttons (home, store, rate, more games, sound, social page, leaderboard) at
// the bottom.
#include <string>

#include "application/screens/Finish.h"
#include "application/screens/Layouts.h"
#include "application/ui/Application.h"
#include "application/ui/ScreenWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::SceneData {

using namespace Widgets;

namespace {

// A reward bar of `steps` equal parts: the backdrop, its fill and thin dividers between parts.
Node* RewardBar(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
                const ContentReader& ui, int steps, Node*& fill) {
  Node* bar = Group(scene, name, parent, ui["bar"]);
  fill = Picture(scene, "Fill", bar->gameObject(), ui["barFill"], "horizontal");
  const float width = bar->gameObject()->GetComponent<Engine::RectTransform>()->sizeDelta.x;
  for (int k = 1; k < steps; ++k) {
    Node* divider =
        Picture(scene, "Divider" + std::to_string(k), bar->gameObject(), ui["barDivider"]);
    auto* rect = divider->gameObject()->GetComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition({width * (float(k) / float(steps) - 0.5f), 0.0f});
  }
  return bar;
}

void CoinLabel(Engine::Scene& scene, Engine::GameObject* parent, const ContentReader& entry) {
  Label(scene, "CoinIcon", parent, entry);
}

}  // namespace

void LayOutFinish(Engine::Scene& scene, Screens::Finish& finish, const ContentReader& ui) {
  Engine::GameObject* root = finish.gameObject();
  Node* backdrop = Picture(scene, "Background", root, ui["background"]);
  backdrop->gameObject()->GetComponent<Engine::Image>()->raycastTarget = true;

  Screens::Finish::Texts& t = finish.texts;
  t.title = Label(scene, "Title", root, ui["title"]);
  t.status = Label(scene, "Status", root, ui["status"]);

  finish.normalReward = Group(scene, "Normal", root, ui["results"]);
  Engine::GameObject* normal = finish.normalReward->gameObject();
  t.position = Label(scene, "Position", normal, ui["position"]);
  t.lvGet = Label(scene, "Coins", normal, ui["coins"]);
  CoinLabel(scene, normal, ui["coinsIcon"]);
  Label(scene, "CoinsCaption", normal, ui["coinsCaption"]);
  finish.progressLv3 = RewardBar(scene, "Bar3", normal, ui, 3, finish.imgLv3);
  finish.progressLv4 = RewardBar(scene, "Bar4", normal, ui, 4, finish.imgLv4);
  finish.progressLv5 = RewardBar(scene, "Bar5", normal, ui, 5, finish.imgLv5);
  // The level reward's line, in a group of the whole results' size so the daily challenge (which
  // has no level reward) can leave it out.
  finish.normalRewardRow = Group(scene, "RewardRow", normal, ui["rewardRow"]);
  Engine::GameObject* rewardRow = finish.normalRewardRow->gameObject();
  t.normalReward = Label(scene, "Reward", rewardRow, ui["reward"]);
  CoinLabel(scene, rewardRow, ui["rewardIcon"]);
  Label(scene, "RewardCaption", rewardRow, ui["rewardCaption"]);

  finish.endlessReward = Group(scene, "Endless", root, ui["results"]);
  Engine::GameObject* endless = finish.endlessReward->gameObject();
  t.curDistance = Label(scene, "Distance", endless, ui["curDistance"]);
  Label(scene, "BestTitle", endless, ui["bestTitle"]);
  t.maxDistance = Label(scene, "Best", endless, ui["maxDistance"]);
  t.endlessLvGet = Label(scene, "Coins", endless, ui["endlessCoins"]);
  CoinLabel(scene, endless, ui["endlessCoinsIcon"]);
  Label(scene, "CoinsCaption", endless, ui["endlessCoinsCaption"]);
  Node* distanceBar = Group(scene, "Bar", endless, ui["bar"]);
  finish.endlessRewadProgress =
      Picture(scene, "Fill", distanceBar->gameObject(), ui["barFill"], "horizontal");
  t.disAward = Label(scene, "Reward", endless, ui["reward"]);
  CoinLabel(scene, endless, ui["rewardIcon"]);
  Label(scene, "RewardCaption", endless, ui["rewardCaption"]);

  // The daily challenge: the place and the coins of the normal results above its day's record.
  finish.dailyReward = Group(scene, "Daily", root, ui["results"]);
  Engine::GameObject* daily = finish.dailyReward->gameObject();
  t.dailyBest = Label(scene, "Best", daily, ui["dailyBest"]);
  t.dailyAttempts = Label(scene, "Attempts", daily, ui["dailyAttempts"]);
  t.dailyStreak = Label(scene, "Streak", daily, ui["dailyStreak"]);

  Node* buttons = Group(scene, "Buttons", root, ui["buttons"]);
  Engine::GameObject* row = buttons->gameObject();
  Screens::Finish* f = &finish;
  finish.buttons.start = Press(scene, "Start", row, ui["start"], [f] { f->OnBtnStart(); });
  finish.buttons.restart = Press(scene, "Restart", row, ui["restart"], [f] { f->OnRestart(); });
  Press(scene, "Video", row, ui["video"], [f] { f->OnVideo(); });
  UI::ControlRow& links = finish.links = UI::ControlRow(UI::ControlRow::Pack::Centred);
  links.Add(Press(scene, "Home", row, ui["home"], [f] { f->OnHome(); }));
  links.Add(Press(scene, "Store", row, ui["store"], [f] { f->OnStore(); }));
  links.Add(Press(scene, "Rate", row, ui["rate"], [f] { f->OnRate(); }));
  links.Add(AppPress(scene, "More", row, ui["more"], [f] { f->OnMore(); }));
  finish.buttons.sound = IconPress(scene, "Sound", row, ui["sound"], [f] { f->OnSound(); });
  links.Add(finish.buttons.sound);
  finish.soundEnabled = LoadIcon(ui["soundEnabled"]);
  finish.soundDisabled = LoadIcon(ui["soundDisabled"]);
  links.Add(Press(scene, "Facebook", row, ui["facebook"], [f] { f->OnFacebook(); }));
  links.Add(Press(scene, "Top", row, ui["top"], [f] { f->OnTop(); }));

  Engine::GameObject* flight = CoinFlight(scene, root, ui["flight"]);
  finish.ani = flight->GetComponent<Engine::Animator>();
  finish.coinSound = CoinSound(scene, root);
}

}  // namespace Corvel::Application::SceneData
