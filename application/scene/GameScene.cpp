#include "application/scene/GameScene.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "application/Controller.h"
#include "application/Counter.h"
#include "application/Environment.h"
#include "application/LevelData.h"
#include "application/Race.h"
#include "application/content/Content.h"
#include "application/content/GameContent.h"
#include "application/daily/ChallengeScene.h"
#include "application/entities/Character.h"
#include "application/entities/Element.h"
#include "application/popups/CurrencyPresent.h"
#include "application/popups/CurrencyPromotion.h"
#include "application/popups/Leaderboard.h"
#include "application/popups/More.h"
#include "application/popups/Quit.h"
#include "application/scene/BallPrefabs.h"
#include "application/scene/BotPrefabs.h"
#include "application/scene/FigurePrefabs.h"
#include "application/scene/PiecePrefabs.h"
#include "application/scene/PoolWarmUp.h"
#include "application/scene/ScenarioPrefabs.h"
#include "application/scene/ScreenPrefabs.h"
#include "application/scene/SoundPrefabs.h"
#include "application/scene/TrackPrefabs.h"
#include "application/screens/Finish.h"
#include "application/screens/Game.h"
#include "application/screens/Menu.h"
#include "application/screens/Msg.h"
#include "application/screens/Promotion.h"
#include "application/screens/Revive.h"
#include "application/screens/Store.h"
#include "application/screens/Task.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenStorage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Pool.h"
#include "framework/Settings.h"
#include "framework/entities/Text.h"
#include "framework/post/Grayscale.h"
#include "platform/Media.h"
#include "platform/OcMessage.h"

namespace Corvel::Application::SceneData {

namespace {

template <typename T>
T* AddNode(Engine::Scene& scene, const std::string& name, Engine::GameObject* parent,
           bool autocreate) {
  Engine::GameObject* object = scene.CreateObject(name, parent);
  T* node = object->AddComponent<T>();
  node->autocreate = autocreate;
  return node;
}

// A screen or popup filling the canvas; hidden until the state machine shows it.
template <typename T, typename... Args>
T* AddPanel(Engine::Scene& scene, const std::string& name, Engine::GameObject* canvas,
            Controller* controller, Args&&... args) {
  Engine::GameObject* object = scene.CreateObject(name, canvas);
  auto* rect = object->AddComponent<Engine::RectTransform>();
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->sizeDelta = {0.0f, 0.0f};
  T* panel = object->AddComponent<T>(std::forward<Args>(args)...);
  panel->controller = controller;
  return panel;
}

// A pool whose template is a bare track element: the generators that fill it come later.
Pool* AddBlankPool(Engine::Scene& scene, Engine::GameObject* holder, const std::string& name,
                   Controller* controller) {
  Engine::Prefab prefab{name, [name, controller](Engine::Scene& s) {
                          Engine::GameObject* object = s.CreateObject(name);
                          auto* element = object->AddComponent<Entities::Element>();
                          element->controller = controller;
                          return object;
                        }};
  Engine::GameObject* object = scene.CreateObject(name, holder);
  return object->AddComponent<Pool>(std::move(prefab));
}

void EnsureSystems(Engine::Scene& scene) {
  if (!Engine::EventSystem::Of(scene)) scene.AddSystem<Engine::EventSystem>(scene);
  if (!scene.GetSystem<Engine::PhysicsWorld>()) scene.AddSystem<Engine::PhysicsWorld>();
  if (!Engine::RenderSystem::Of(scene)) scene.AddSystem<Engine::RenderSystem>(scene);
  if (!Engine::AudioSystem::Of(scene)) scene.AddSystem<Engine::AudioSystem>();
}

void BuildCameras(Engine::Scene& scene, Controller& c, const GameTuning& t) {
  Node* rig = AddNode<Node>(scene, "Camera Rig", nullptr, true);
  Node* main = AddNode<Node>(scene, "Main Camera", rig->gameObject(), true);
  main->gameObject()->SetTag("MainCamera");
  auto* camera = main->gameObject()->AddComponent<Engine::Camera>();
  camera->nearClip = t.nearClip;
  camera->farClip = t.farClip;
  camera->orthographicSize = t.orthographicSize;
  camera->backgroundColor = t.background;
  main->gameObject()->AddComponent<Corvel::Post::Grayscale>();
  camera->fieldOfView = t.fieldOfView;
  // A window narrower than the portrait the game is laid out for sees as much of the road across
  // as that portrait does (the ball at the road's edge stays in view); it sees more up and down.
  camera->minAspect = t.referenceResolution.x / t.referenceResolution.y;
  camera->solidFade = t.solidFade;
  main->gameObject()->transform().SetLocalPosition({0.0f, t.cameraHeight, 0.0f});
  main->gameObject()->transform().SetLocalEulerAngles({t.cameraPitch, 0.0f, 0.0f});

  Node* ui = AddNode<Node>(scene, "UI Camera", nullptr, true);
  auto* uiCamera = ui->gameObject()->AddComponent<Engine::Camera>();
  uiCamera->orthographic = true;
  uiCamera->orthographicSize = t.uiOrthographicSize;
  uiCamera->depth = 1.0f;
  c.cameras = {main, ui};

  auto* render = Engine::RenderSystem::Of(scene);
  render->SetMainCamera(camera);
  Engine::RenderSettings& settings = render->settings();
  settings.fog = t.fog;
  settings.fogColor = t.fogColor;
  settings.fogStart = t.fogStart;
  settings.fogEnd = t.fogEnd;
  settings.worldPixels = t.worldPixels;
}

void BuildEnvironment(Engine::Scene& scene, Controller& c, const GameTuning& t) {
  auto* env = AddNode<Environment>(scene, "Environment", c.gameObject(), true);
  env->controller = &c;
  env->saturation = t.saturation;
  env->value = t.value;
  env->cameraHeight = t.cameraHeight;
  env->cameraPitch = t.cameraPitch;
  env->cameraFieldOfView = t.fieldOfView;
  env->parent = AddNode<Node>(scene, "Backdrop", nullptr, true);

  // The race music (content/sounds.json); it loops.
  env->audio.music = AddGameSound(scene, env->gameObject(), "music", "Music");
  c.environment = env;
}

void BuildProgress(Engine::Scene& scene, Controller& c) {
  auto* counter = AddNode<Counter>(scene, "Counter", c.gameObject(), true);
  counter->controller = &c;
  c.counter = counter;

  auto* level = AddNode<LevelData>(scene, "LevelData", c.gameObject(), true);
  level->controller = &c;
  // Its scenario slots are filled by BuildScenarios.
  c.levelData = level;

  auto* race = AddNode<Race>(scene, "Race", c.gameObject(), true);
  race->controller = &c;
  c.race = race;
}

void BuildInterface(Engine::Scene& scene, Controller& c, const GameTuning& t) {
  Engine::GameObject* canvasObject = scene.CreateObject("Canvas");
  canvasObject->AddComponent<Engine::RectTransform>();
  canvasObject->AddComponent<Engine::Canvas>()->referenceResolution = t.referenceResolution;

  Controller::Screens& s = c.screens;
  s.menu = AddPanel<Screens::Menu>(scene, "Menu", canvasObject, &c);
  s.store = AddPanel<Screens::Store>(scene, "Store", canvasObject, &c);
  s.promotion = AddPanel<Screens::Promotion>(scene, "Promotion", canvasObject, &c);
  c.popups.more = AddPanel<Popups::More>(scene, "More", canvasObject, &c);
  c.popups.promotion =
      AddPanel<Popups::CurrencyPromotion>(scene, "CurrencyPromotion", canvasObject, &c);
  c.popups.present = AddPanel<Popups::CurrencyPresent>(scene, "CurrencyPresent", canvasObject, &c);
  c.popups.leaderboard =
      AddPanel<Popups::Leaderboard>(scene, "Leaderboard", canvasObject, &c, c.counter);
  c.popups.quit = AddPanel<Popups::Quit>(scene, "Quit", canvasObject, &c);
}

// Every pool no builder made gets a blank template, so the registry is complete and every reset
// and clear runs over real pools.
void FillMissingPools(Engine::Scene& scene, Controller& c) {
  Engine::GameObject* holder = scene.CreateObject("Pools");
  Controller::Elements& e = c.elements;
  auto blank = [&](Pool*& slot, const std::string& name) {
    if (!slot) slot = AddBlankPool(scene, holder, name, &c);
  };
  blank(e.bot, "bot");
  blank(e.trampoline, "trampoline");
  blank(e.dust, "dust");
  blank(e.currency, "currency");
  blank(e.decoration, "decoration");
  blank(e.decoration1, "decoration1");
  blank(e.decoration2, "decoration2");
  blank(e.decoration3, "decoration3");
  if (!e.curDecoration) e.curDecoration = e.decoration;
  blank(e.events, "events");
  blank(e.mileSign, "mileSign");
  blank(e.coin.elements, "coin.elements");
  blank(e.coin.destroyDecoration1, "coin.destroyDecoration1");
  blank(e.boost.elements, "boost.elements");
  blank(e.boost.destroyDecoration1, "boost.destroyDecoration1");

  // The distance label rides on the current sign.
  if (!e.mileText) e.mileText = AddNode<Corvel::Entities::Text>(scene, "MileText", nullptr, false);
}

// Every registry entry the game reads without checking must be there once all builders ran.
void CheckWiring(const Controller& c) {
  std::vector<std::string> missing;
  auto need = [&](const void* p, const char* name) {
    if (!p) missing.emplace_back(name);
  };
  need(c.control, "control");
  need(c.curvature, "curvature");
  need(c.generator, "generator");
  need(c.character, "character");
  need(c.elements.plane.current, "elements.plane.current");
  need(c.elements.plane.finish, "elements.plane.finish");
  need(c.elements.ball.trail, "elements.ball.trail");
  need(c.elements.ball.info, "elements.ball.info");
  need(c.elements.ball.destroyDecoration1, "elements.ball.destroyDecoration1");
  need(c.elements.ball.destroyDecoration2, "elements.ball.destroyDecoration2");
  if (missing.empty()) return;
  std::string list;
  for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
  throw std::logic_error("game scene: nothing set the controller's " + list);
}

}  // namespace

Controller* BuildGameScene(Engine::Scene& scene) {
  // Every data file is read and checked before anything exists.
  const GameContent content = LoadGameContent();
  const GameTuning& tuning = content.game;
  Corvel::Platform::Media::facebookPage = tuning.facebookPage;
  Corvel::Platform::Media::twitterPage = tuning.twitterPage;
  Corvel::Platform::Media::ratePage = tuning.ratePage;
  Corvel::Platform::Media::moreGamesPage = tuning.moreGamesPage;

  scene.MakeCurrent();
  scene.screenWidth = tuning.screenWidth;
  scene.screenHeight = tuning.screenHeight;
  scene.time().targetFrameRate = tuning.frameRate;
  scene.time().mostFramesPerDraw = tuning.mostFramesPerDraw;
  EnsureSystems(scene);

  // The settings object comes first, so it wakes before anything reads the store.
  auto* settings = scene.CreateObject("Settings")->AddComponent<Corvel::Settings>();
  settings->disableStorage = tuning.disableStorage;
  settings->disableMultitouch = tuning.disableMultitouch;

  Engine::GameObject* root = scene.CreateObject("Controller");
  auto* controller = root->AddComponent<Controller>();
  controller->autocreate = true;

  BuildCameras(scene, *controller, tuning);
  BuildEnvironment(scene, *controller, tuning);
  BuildProgress(scene, *controller);
  BuildInterface(scene, *controller, tuning);
  BuildScreens(scene,
               *controller);  // the race display, results, revive offer, coin overlay, banner
  BuildTrack(scene, *controller, content.track);
  BuildBalls(scene, *controller, content.ball);
  controller->character->stuckSeconds = tuning.stuckSeconds;
  BuildChallenges(scene, *controller);  // the ghost takes the shape of the player's ball
  // Generator components run in the order they are built: the road, the bots, the obstacle
  // scenarios, then the pick-ups and decorations, which look for the obstacles already laid.
  BuildBots(scene, *controller, content.bots);
  BuildFigures(scene, *controller);
  BuildScenarios(scene, *controller);
  BuildPieces(scene, *controller, content.pieces);
  FillMissingPools(scene, *controller);
  CheckWiring(*controller);
  // Elements a race needs at once are made now, asleep, rather than in the middle of a race.
  WarmPools(scene, *controller, content.pools);
  // The menu, a crash's debris and the results each play hundreds of tweens at once: their
  // storage is made now, as much as the tween storage keeps, rather than in the middle of a race.
  scene.tweens().WarmStorage(Engine::TweenStorage::kMaxSpareBlocks,
                             Engine::TweenStorage::kMaxSpareTimelines);
  // The receiver of the native side's messages; a gift notice opens the coin gift popup with its
  // video offer.
  Corvel::Platform::OcMessage::Build(scene, [controller] {
    if (controller->popups.present) controller->popups.present->Show(int32_t{1});
  });
  return controller;
}

}  // namespace Corvel::Application::SceneData
