#include "application/ui/store/Reference.h"

#include "application/screens/Store.h"
#include "framework/Storage.h"

namespace Corvel::Application::UI::Store {

std::string Reference::Key(int32_t index) {
  return "store.element." + std::to_string(index) + ".state";
}

void Reference::SetState(State s, bool recursive) {
  state = s;
  if (s == State::SELECTED && store) {
    for (Reference& other : store->references)
      if (&other != this && other.state == State::SELECTED) other.SetState(State::NORMAL, true);
  }
  Save(recursive);
}

void Reference::Reset() {
  const int32_t stored = Storage::GetInt(Key(Index));
  // Only the four known states count; anything else stored keeps the skin as it was made.
  if (stored > 0 && stored <= static_cast<int32_t>(State::LOCKED))
    state = static_cast<State>(stored);
}

void Reference::Save(bool recursive) {
  Storage::SetInt(Key(Index), static_cast<int32_t>(state));
  if (!recursive) Storage::Save();
}

}  // namespace Corvel::Application::UI::Store
