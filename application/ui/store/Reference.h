#pragma once
// One ball skin of the store: what it costs, how it looks, and whether the player owns or wears
// it. The records are made when the scene is built (content/store.json); only their states are
// stored, one key per skin, "store.element.<Index>.state".
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
struct Sprite;
}

namespace Corvel::Application::Screens {
class Store;
}

namespace Corvel::Application::UI::Store {

class Reference {
 public:
  enum class State : int32_t { NONE = 0, NORMAL = 1, SELECTED = 2, LOCKED = 3 };
  enum class Action : int32_t { NONE = 0, FACEBOOK = 1, INSTAGRAM = 2 };
  enum class Category : int32_t { NONE = 0, NORMAL = 1, EPIC = 2 };

  virtual ~Reference() = default;

  // Sets the state and stores it. Selecting a skin turns every other selected skin of the store
  // back to NORMAL (stored without a flush). The store is flushed unless `recursive`.
  virtual void SetState(State s, bool recursive);
  // Reads the stored state: a stored value above 0 replaces the state, 0 or none keeps it.
  virtual void Reset();
  // Writes the state; flushes the store unless `recursive`.
  virtual void Save(bool recursive);

  // The storage key of a skin's state.
  static std::string Key(int32_t index);

  State state = State::LOCKED;
  Action action = Action::NONE;
  Category category = Category::NORMAL;
  int32_t Index = 0;
  int32_t price = 0;
  // Levels the player must have won to be given this skin (0: it is only bought).
  int32_t unlockLevel = 0;
  std::shared_ptr<const Engine::Sprite> sprite;  // the round picture in the list
  std::string body;                              // the texture put on the player's ball
  std::string name;                              // the skin's name in content/store.json
  Screens::Store* store = nullptr;               // the store listing it
};

}  // namespace Corvel::Application::UI::Store
