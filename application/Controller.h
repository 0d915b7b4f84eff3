#pragma once
// The root of the game scene: the registry of every subsystem, screen, popup, camera and pool, the
// state machine, and the per-state work of each frame. State changes are carried out by the
// Environment, whose entry handlers show and hide screens and call the subsystems in a fixed order.
#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "application/Entity.h"

namespace Corvel {
class Pool;
namespace Entities {
class Text;
}
}  // namespace Corvel

namespace Corvel::Application {

class Control;
class Counter;
class Curvature;
class Race;
class Environment;
class Daily;
namespace Ghosts {
class Ghost;
}
class LevelData;
namespace Generators {
class Generator;
}
namespace Entities {
class Character;
}
namespace Screens {
class Menu;
class Game;
class Finish;
class Revive;
class Store;
class Task;
class Msg;
class Promotion;
class Pause;
}  // namespace Screens
namespace UI {
class Focus;
}
namespace Popups {
class More;
class CurrencyPromotion;
class CurrencyPresent;
class Leaderboard;
class Quit;
}  // namespace Popups

class Controller : public Entity {
 public:
  enum class State : int32_t {
    NONE = 0,
    MENU = 1,
    GAME = 2,
    FINISH = 3,
    REVIVE = 4,
    STORE = 5,
    PROMOTION = 6
  };
  // DAILY: the day's challenge track (application/daily/Daily.h), raced like a normal level.
  enum class GameType : int32_t { NORMAL = 0, ENDLESS = 1, DAILY = 2 };

  struct Cameras {
    Corvel::Node* main = nullptr;  // the game camera; its parent object carries a node too
    Corvel::Node* ui = nullptr;
  };
  struct Screens {
    Application::Screens::Menu* menu = nullptr;
    Application::Screens::Game* game = nullptr;
    Application::Screens::Finish* finish = nullptr;
    Application::Screens::Revive* revive = nullptr;
    Application::Screens::Store* store = nullptr;
    Application::Screens::Task* task = nullptr;
    Application::Screens::Msg* msgUi = nullptr;
    Application::Screens::Promotion* promotion = nullptr;
    Application::Screens::Pause* pause = nullptr;
  };
  struct Popups {
    Application::Popups::More* more = nullptr;
    Application::Popups::CurrencyPromotion* promotion = nullptr;
    Application::Popups::CurrencyPresent* present = nullptr;
    Application::Popups::Leaderboard* leaderboard =
        nullptr;                                // opened by the desktop social service
    Application::Popups::Quit* quit = nullptr;  // asked before the game ends from the menu
  };
  struct Elements {
    struct Plane {
      Pool* current = nullptr;
      Pool* finish = nullptr;
    };
    struct Ball {
      Pool* trail = nullptr;
      Pool* info = nullptr;
      Pool* destroyDecoration1 = nullptr;
      Pool* destroyDecoration2 = nullptr;
    };
    struct Coin {
      Pool* elements = nullptr;
      Pool* destroyDecoration1 = nullptr;
    };
    struct Boost {
      Pool* elements = nullptr;
      Pool* destroyDecoration1 = nullptr;
    };
    // The obstacle figure pools, one per figure of content/figures.json, found by the figure's
    // name; kept in the order the data lists them.
    struct Figure {
      // Registers `pool` under `name`, replacing a pool of that name.
      void Add(const std::string& name, Pool* pool);
      // The pool of that name, or null.
      Pool* Find(const std::string& name) const;
      // The name a pool was registered under, or "" for any other pool.
      std::string NameOf(const Pool* pool) const;
      std::vector<Pool*> Pools() const;
      std::vector<std::string> Names() const;
      size_t size() const { return entries.size(); }

      std::vector<std::pair<std::string, Pool*>> entries;
    };

    Pool* bot = nullptr;
    Pool* trampoline = nullptr;
    Pool* dust = nullptr;
    Pool* currency = nullptr;
    Pool* curDecoration = nullptr;
    Pool* decoration = nullptr;
    Pool* decoration1 = nullptr;
    Pool* decoration2 = nullptr;
    Pool* decoration3 = nullptr;
    Pool* events = nullptr;
    Pool* mileSign = nullptr;
    Corvel::Entities::Text* mileText = nullptr;
    Plane plane;
    Ball ball;
    Coin coin;
    Boost boost;
    Figure figure;

    // Clears every pool but `currency`, in the fixed order of the track reset.
    void Clear();
    // Sets `curDecoration` to one of the four decoration themes, at random.
    void PickDecoration();
  };

  std::string ClassName() const override { return "Controller"; }

  // Node hooks.
  void OnStart() override;
  void Tick() override;

  virtual void OnPromotion(int32_t parameter);
  // An axis-aligned box at the origin, (width / height x 2s, 2s, 0) with s the main camera's
  // orthographic half-height; returned as its min and max corners.
  virtual glm::vec3 GetCameraBounds();
  virtual glm::vec2 GetBoundsMax();
  virtual glm::vec2 GetBoundsMin();
  virtual float GetWidth();
  virtual float GetHeight();
  virtual glm::vec2 GetMousePosition();
  virtual bool GetMouseState();
  virtual void Reset();
  virtual void ChangeState(State state, int32_t parameter);
  virtual void ShowMsg(const std::string& msg);
  virtual void ChangeGameType(GameType type);
  void AddCoinAni(int32_t num);

  Cameras cameras;
  Control* control = nullptr;
  Counter* counter = nullptr;
  Curvature* curvature = nullptr;
  Race* race = nullptr;
  Generators::Generator* generator = nullptr;
  Environment* environment = nullptr;
  Entities::Character* character = nullptr;
  UI::Focus* focus = nullptr;  // whether the keys move a focus between buttons or steer
  Elements elements;
  Screens screens;
  Popups popups;
  LevelData* levelData = nullptr;
  Daily* daily = nullptr;          // the daily challenge's day, track stream and record
  Ghosts::Ghost* ghost = nullptr;  // the kept best run, replayed beside the player's ball
  State state = State::NONE;
  State p = State::NONE;
  GameType gameType = GameType::NORMAL;
  bool needShowMenu = true;
  // Told of every change made through ChangeState, before the new state's handler runs (the
  // command line writes it to its trace).
  std::function<void(State from, State to)> onStateChanged;
  // Told of every obstacle figure a scenario lays: its object's name and where it was put.
  std::function<void(const std::string& figure, glm::vec3 at)> onFigureLaid;

  // The player's notices about saved progress (message keys).
  static constexpr const char* kNotSaving = "Progress is not being saved";
  static constexpr const char* kRecovered =
      "Saved progress was damaged; what could be read was kept";

 private:
  // Tells the player when saves start failing, and once at the first menu when damaged saved
  // progress was repaired at launch.
  void NoticeStorage();
  bool savesFailingShown_ = false;
};

// The state's name as the trace writes it ("MENU", "GAME", ...).
const char* StateName(Controller::State state);

}  // namespace Corvel::Application
