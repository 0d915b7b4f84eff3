/*
 * Presents a run's results and pays the rewards it earned. CustomShow notes what is due, fills the
 * labels and fades in; ShowResults then branches by game type, and the normal win and endless
 * branches go on through delayed steps to LevelReward or DistanceReward and then PayReward. Three
 * due flags carry the debt between these steps, and each is cleared just before its work is done.
 * Leaving early is therefore harmless to the player's reward: Settle does whatever the flags still
 * hold, and a second call finds nothing. The counter must exist before the screen is shown, since
 * LayOut reads it unchecked.
 */
#include "application/screens/Finish.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Environment.h"
#include "application/Places.h"
#include "application/daily/Daily.h"
#include "application/entities/Character.h"
#include "application/screens/ScreenHelpers.h"
#include "application/screens/SoundSwitch.h"
#include "application/ui/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Helpers.h"
#include "framework/audio/Sound.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "platform/AdsManager.h"
#include "platform/AnalyticsEvents.h"
#include "platform/I18NManager.h"
#include "platform/Media.h"

namespace Corvel::Application::Screens {

using namespace Corvel::Helpers;
using Platform::AdsManager;
using Platform::AnalyticsEvents;

namespace {

void ShowText(Corvel::Entities::Text* text, const std::string& value) {
  if (text) text->SetValue(value);
}

void ShowText(Corvel::Entities::Text* text, int32_t value) {
  ShowText(text, std::to_string(value));
}

// The helper is named like this screen, so it gets a name of its own here.
Tween Done(Node* node, std::function<void()> callback) {
  return Corvel::Tweener_Misc::Finish(node, std::move(callback));
}

// The largest scale up to `wished` at which a label still lies inside the window across. What
// is measured is its text as last drawn (with the outline) when centred in its box, else the whole
// box, which holds the text at scale 1; a label starts its pop no bigger than this, so a long word
// or a narrow window gets a smaller pop instead of one that runs off the sides.
double PopScale(Node* node, double wished) {
  const Engine::GameObject* object = node->gameObject();
  const auto* rect = object->GetComponent<Engine::RectTransform>();
  const Engine::Canvas* canvas = Engine::Canvas::Of(*object);
  if (!rect || !canvas) return wished;
  SetScale(node, 1.0);  // measured at its resting size; the caller sets the start next
  const Engine::RectTransform::Frame frame = Engine::RectTransform::FrameOf(*object);
  const float outer = frame.scale.x;  // the parents' scale
  if (outer <= 0.0f) return wished;
  float left = frame.local.min.x, right = frame.local.max().x;
  const auto* text = object->GetComponent<Engine::Text>();
  const Engine::FittedText* fit = text ? text->LastFit() : nullptr;
  if (fit && text->alignment == Engine::TextAnchor::MiddleCenter) {
    // The outline margin is a fraction of the font size and is added on both sides. The max and
    // min below let the ink narrow the box's extent but not widen it: ink 400 wide in a centred
    // box of 600 gives -200 to 200.
    const float ink = fit->size.x + 2.0f * text->FitSettings().margin * fit->fontSize;
    const float centre = frame.local.center().x;
    left = std::max(left, centre - ink * 0.5f);
    right = std::min(right, centre + ink * 0.5f);
  }
  // Each side allows the room between pivot and window edge divided by the label's reach on that
  // side. With a window of 800, the pivot at 400, parents' scale 1 and a reach of 250 each way, a
  // wished 3.0 becomes 400 / 250 = 1.6.
  const float pivot = frame.pivotPosition.x, width = canvas->size().x;
  double scale = wished;
  if (left < 0.0f) scale = std::min(scale, double(pivot / (-left * outer)));
  if (right > 0.0f) scale = std::min(scale, double((width - pivot) / (right * outer)));
  // A label already wider than the window would come out below 1; it starts at its resting size
  // instead and has no pop.
  return std::max(scale, 1.0);
}

// Set to `from` at once (less if that would leave the window), then scaled to 1.
void ScaleIn(Node* node, double from, double time) {
  if (!node) return;
  node->StopTweens();
  // Starts of 1 or less skip the measuring: PopScale does not return less than 1, so a label meant
  // to grow from 0 would appear at full size at once.
  if (from > 1.0) from = PopScale(node, from);
  SetScale(node, from);
  node->Sequence({Scale(node, time, 1.0)});
}

// Big (as big as fits across the window) and invisible, then it fades in and shrinks into place.
void DropIn(Node* node) {
  if (!node) return;
  node->StopTweens();
  SetScale(node, PopScale(node, 3.0));
  SetFade(node, 0.0);
  node->Sequence({Delay(node, 0.1), Fade(node, 0.1, 1.0), Scale(node, 0.1, 1.0)});
}

// A bar fill that runs beside the screen's sequences.
void FillTo(Node* image, double value, double time) {
  if (!image) return;
  image->StopTweens();
  image->Sequence({Progress(image, time, value)});
}

}  // namespace

bool Finish::CustomShow() {
  // Ends any sequence left from an earlier showing, whose callbacks could otherwise pay or reveal
  // buttons in the middle of this one.
  StopTweens();
  SetFade(this, 0.0);
  if (ani) ani->SetBool(kAniPlay, false);
  // Neither way on is offered before the results have played.
  SetActive(buttons.start, false);
  SetActive(buttons.restart, false);
  const bool endless = controller->gameType == Controller::GameType::ENDLESS;
  // Taken from the run's booked place before anything plays, so that Settle knows about the win
  // even if the player leaves during the fade. A daily win sets neither flag and so earns no level
  // or distance reward here.
  levelDue_ = controller->gameType == Controller::GameType::NORMAL && won();
  distanceDue_ = endless;
  rewardDue_ = false;
  LayOut();
  PaintSoundButton(buttons.sound, soundEnabled, soundDisabled);
  // The values go by position and must keep the order in which the layout adds the links: home,
  // store, rate, more games, sound, social page, leaderboard.
  links.Show({true, true, Platform::Media::CanOpen("rate"), UI::Application::Available(), true,
              Platform::Media::CanOpen("facebook"), true});
  AdsManager::Instance().ReportEvent(AnalyticsEvents::EndgameShow());
  AdsManager::Instance().ReportEvent(
      AnalyticsEvents::VideoEntranceShow(AnalyticsEvents::Entrance::FINISH));
  Sequence({Fade(this, 0.2, 1.0), Done(this, [this] { ShowResults(); })});
  return false;
}

bool Finish::CustomHide() {
  // The leaving handlers have settled already and this call then changes nothing; it matters when
  // the screen is hidden by some other route.
  Settle();
  AdsManager::Instance().HideDlVideo();
  return false;
}

void Finish::Tick() {
  Screen::Tick();
  // Negative means LayOut has not filled the label yet. After that the text is set again just when
  // the number changes, not on every tick.
  if (coinsShown_ < 0 || !controller->counter) return;
  const int32_t coins = controller->counter->values.lvAddCoin;
  if (coins == coinsShown_) return;
  coinsShown_ = coins;
  ShowText(controller->gameType == Controller::GameType::ENDLESS ? texts.endlessLvGet : texts.lvGet,
           coins);
}

bool Finish::won() const {
  // Places 1 to 3 win. A missing counter gives 0, which counts as a loss, as does a crashed run.
  const int32_t place = controller->counter ? controller->counter->place : 0;
  return place >= 1 && place <= 3;
}

void Finish::LayOut() {
  const Counter::Values& v = controller->counter->values;
  const bool endless = controller->gameType == Controller::GameType::ENDLESS;
  const bool daily = controller->gameType == Controller::GameType::DAILY;
  SetActive(normalReward, !endless);
  SetActive(endlessReward, endless);
  SetActive(dailyReward, daily);
  SetActive(normalRewardRow, !daily);
  coinsShown_ = v.lvAddCoin;
  if (endless) {
    // Relies on the best distance already including this run; a run that equals the earlier best
    // passes as a record too.
    const bool record = v.maxDistance == v.distance;
    SetActive(texts.title, !record);
    ShowText(texts.status, Word(record ? "NEW RECORD" : "FINISHED"));
    ShowText(texts.endlessLvGet, v.lvAddCoin);
    ShowText(texts.maxDistance, v.maxDistance);
    ShowText(texts.curDistance, v.distance);
    ShowText(texts.disAward, v.distanceCoin);
    // The bar starts where the last reward check left it, and ShowEndless fills it on from there.
    // A target of 0 leaves the bar alone rather than dividing by it.
    if (endlessRewadProgress && v.targetDistance > 0)
      SetProgress(endlessRewadProgress, float(v.lastRewardDistance) / float(v.targetDistance));
    return;
  }
  SetActive(texts.title, true);
  ShowText(texts.status, Word(won() ? "WIN" : "FAILED"));
  ShowText(texts.lvGet, v.lvAddCoin);
  // A crashed run did not finish: it has no place to show.
  const int32_t place = controller->counter->place;
  SetActive(texts.position, place >= 1);
  if (place >= 1) ShowText(texts.position, PlaceOf(place).Whole());
  ShowText(texts.normalReward, v.track.passLvCoin);

  // Five parts is the fallback: any award level other than 3 or 4 uses that bar. The chosen fill
  // is kept in norProgress, which ShowNormal animates later.
  Node* bar = progressLv5;
  norProgress = imgLv5;
  if (v.track.awardLv == 4) {
    bar = progressLv4;
    norProgress = imgLv4;
  } else if (v.track.awardLv == 3) {
    bar = progressLv3;
    norProgress = imgLv3;
  }
  SetActive(progressLv3, !daily && bar == progressLv3);
  SetActive(progressLv4, !daily && bar == progressLv4);
  SetActive(progressLv5, !daily && bar == progressLv5);
  if (daily) {
    const Daily::Record r = controller->daily ? controller->daily->Current() : Daily::Record{};
    if (texts.dailyBest) texts.dailyBest->SetOne(r.best);
    if (texts.dailyAttempts) texts.dailyAttempts->SetOne(r.attempts);
    if (texts.dailyStreak) texts.dailyStreak->SetOne(r.streak);
  }
  // Being a double, this keeps the division below fractional, and the fallback of 1 avoids
  // dividing by zero. With 1 win of 3 the bar starts at 1/3.
  const double awardLv = v.track.awardLv > 0 ? v.track.awardLv : 1;
  if (norProgress) {
    norProgress->StopTweens();
    SetProgress(norProgress, v.track.passLv / awardLv);
  }
}

void Finish::ShowResults() {
  AdsManager::Instance().ShowDlVideo();
  if (controller->gameType == Controller::GameType::ENDLESS) {
    ShowEndless();
  } else if (controller->gameType == Controller::GameType::DAILY) {
    ShowDaily();
  } else {
    ShowNormal();
  }
}

void Finish::ShowEndless() {
  const Counter::Values& v = controller->counter->values;
  AdsManager::Instance().UmEvent(AnalyticsEvents::GameLoseEndless(v.track.current));
  SetActive(buttons.start, false);
  SetActive(buttons.restart, false);  // the distance-reward step brings it
  if (v.maxDistance == v.distance) {
    ScaleIn(texts.status, 3.0, 0.1);
    DropIn(texts.curDistance);
  } else {
    ScaleIn(texts.status, 0.0, 0.2);
    ScaleIn(texts.curDistance, 3.0, 0.2);
  }
  if (endlessRewadProgress && v.targetDistance > 0) {
    const float r = float(v.rewardDistance) / float(v.targetDistance);
    const float r0 = float(v.lastRewardDistance) / float(v.targetDistance);
    FillTo(endlessRewadProgress, r, std::max((r - r0) / 20.0f, 1.0f));
  }
  Sequence({Delay(this, 0.2), Done(this, [this] { DistanceReward(); })});
}

void Finish::ShowNormal() {
  const Counter::Values& v = controller->counter->values;
  const double awardLv = v.track.awardLv > 0 ? v.track.awardLv : 1;
  if (won()) {
    AdsManager::Instance().UmEvent(AnalyticsEvents::PassLv(v.track.current));
    SetActive(buttons.start, false);
    SetActive(buttons.restart, false);
    ScaleIn(texts.status, 3.0, 0.2);
    DropIn(texts.position);
    // The win is not in passLv yet, as LevelReward adds it later, hence the + 1: from 1 of 3 the
    // bar runs from 1/3 to 2/3.
    FillTo(norProgress, (v.track.passLv + 1) / awardLv, 1.5);
    // LevelReward begins at 0.5 s and waits 1.5 s more before paying, so the coins come at about 2
    // s, after the bar's 1.5 s fill has ended.
    Sequence({Delay(this, 0.5), Done(this, [this] { LevelReward(); })});
  } else {
    AdsManager::Instance().UmEvent(AnalyticsEvents::GameLose(v.track.current));
    SetActive(buttons.start, false);
    SetActive(buttons.restart, true);
    ScaleIn(texts.status, 0.0, 0.2);
    // Without a place LayOut has hidden this label, so there is nothing to animate.
    if (controller->counter->place >= 1) ScaleIn(texts.position, 0.0, 0.2);
  }
}

// The day's track can be raced again at once, won or not: only the restart is offered.
void Finish::ShowDaily() {
  const int32_t date = controller->daily ? Daily::DateOf(controller->daily->TrackDay()) : 0;
  AdsManager::Instance().UmEvent(won() ? AnalyticsEvents::DailyWin(date)
                                       : AnalyticsEvents::DailyLose(date));
  SetActive(buttons.start, false);
  SetActive(buttons.restart, true);
  ScaleIn(texts.status, won() ? 3.0 : 0.0, 0.2);
  if (controller->counter->place >= 1) DropIn(texts.position);
}

void Finish::LevelReward() {
  Counter* counter = controller->counter;
  // The win is counted before the reward is checked, so that the check includes it. The flag keeps
  // the same win from being counted again in Settle.
  if (levelDue_) {
    levelDue_ = false;
    counter->addPassLv();
  }
  if (!counter->HasTrackReward()) {
    SetActive(buttons.start, true);
    return;
  }
  // Set before the wait, not after it: if the player leaves during the 1.5 s, Settle sees the flag
  // and pays at once.
  rewardDue_ = true;
  if (ani) ani->SetBool(kAniPlay, true);
  Sequence({Delay(this, 1.5), Done(this, [this] {
              Sound::Play(coinSound);
              PayReward();
              SetActive(buttons.start, true);
            })});
}

void Finish::DistanceReward() {
  // From here on rewardDue_ alone carries the debt, so Settle does not repeat the check for a
  // reward that may already be paid.
  distanceDue_ = false;
  if (!controller->counter->HasDistanceReward()) {
    SetActive(buttons.restart, true);
    return;
  }
  rewardDue_ = true;
  if (ani) ani->SetBool(kAniPlay, true);
  Sequence({Delay(this, 1.5), Done(this, [this] {
              Sound::Play(coinSound);
              PayReward();
              SetActive(buttons.restart, true);
            })});
}

void Finish::PayReward() {
  // Both the delayed callback and Settle end up here; whichever comes first pays, and the other
  // returns.
  if (!rewardDue_) return;
  rewardDue_ = false;
  // The daily challenge does not reach the else branch, because nothing sets rewardDue_ for it.
  if (controller->gameType == Controller::GameType::ENDLESS) {
    controller->counter->RewardDistance();
  } else {
    controller->counter->RewardTrack();
  }
}

void Finish::Settle() {
  Counter* counter = controller->counter;
  if (!counter) return;
  // The player left before LevelReward ran: its count and check are made up for here, and
  // PayReward below pays without the animation. If LevelReward has run, this is skipped and
  // rewardDue_ already tells whether payment is outstanding.
  if (levelDue_) {
    levelDue_ = false;
    counter->addPassLv();
    rewardDue_ = counter->HasTrackReward();
  }
  if (distanceDue_) {
    distanceDue_ = false;
    rewardDue_ = counter->HasDistanceReward();
  }
  PayReward();
}

void Finish::OnBtnStart() {
  // Settled first, while the counter still holds the run being left.
  Settle();
  controller->needShowMenu = false;
  controller->ChangeState(Controller::State::MENU, 0);
  Hide();
  AdsManager::Instance().ReportEvent(AnalyticsEvents::EndgameStart());
}

void Finish::OnRestart() {
  Settle();
  controller->needShowMenu = false;
  controller->ChangeState(Controller::State::MENU, 0);
  Hide();
  AdsManager::Instance().ReportEvent(AnalyticsEvents::EndgameRestart());
}

void Finish::OnHome() {
  Settle();
  // The next-race and restart handlers enter the same MENU state with this flag false; true asks
  // for the full menu. It is set before ChangeState so that the new state finds it.
  controller->needShowMenu = true;
  controller->ChangeState(Controller::State::MENU, 0);
  Hide();
}

// Both conditions are needed: once the ads manager has nothing pending, a request whose callback
// did not come no longer blocks the button.
bool Finish::WaitingForVideo() const { return videoWait_ != 0 && AdsManager::Instance().Pending(); }

// One video at a time, one reward per video: taps while one plays do nothing.
void Finish::OnVideo() {
  if (WaitingForVideo()) return;
  Controller* c = controller;
  const int32_t request = ++videoSerial_;
  // Stored before the call, so that a callback arriving at once already finds its own number.
  videoWait_ = request;
  AdsManager::Instance().ShowRewardedVideo([this, c, request](bool watched) {
    // Drops a late or repeated answer. If request 1 answers after request 2 has started,
    // videoWait_ is 2 and no coins are given; a second answer to the same request finds 0.
    if (videoWait_ != request) return;
    videoWait_ = 0;
    if (watched && c->counter) {
      c->counter->OnCoin(kVideoCoins);
      c->counter->Save();
    }
    AdsManager::Instance().ReportEvent(AnalyticsEvents::EndgameVideo(watched));
    AdsManager::Instance().ReportEvent(
        AnalyticsEvents::VideoEntranceClick(AnalyticsEvents::Entrance::FINISH, watched));
  });
}

void Finish::OnStore() {
  controller->ChangeState(Controller::State::STORE, 0);
  AdsManager::Instance().ReportEvent(AnalyticsEvents::EndgameStore());
}

void Finish::OnRate() {
  AdsManager::Instance().Rate();
  Platform::Media::OpenRate();
  AdsManager::Instance().ReportEvent(AnalyticsEvents::EndgameRate());
}

void Finish::OnMore() {
  AdsManager::Instance().ShowMoreGame();
  AdsManager::Instance().ReportEvent(AnalyticsEvents::EndgameMore());
}

void Finish::OnSound() {
  ToggleSoundWithMusic();
  PaintSoundButton(buttons.sound, soundEnabled, soundDisabled);
  AdsManager::Instance().ReportEvent(AnalyticsEvents::EndgameSound());
}

void Finish::OnFacebook() { AdsManager::Instance().OpenFacebook(); }

void Finish::OnTop() { AdsManager::Instance().ShowLeaderboard(); }

}  // namespace Corvel::Application::Screens
