#pragma once
// One row of the store's skin list: the skin's picture, a frame while it is owned or worn, the
// lock and the price while it is not. A press buys a locked skin the player can afford (or shakes
// and refuses), or puts on an owned one. Rows come from the store's pool.
#include <glm/glm.hpp>
#include <string>

#include "application/ui/store/Reference.h"
#include "framework/Node.h"

namespace Engine {
class AudioSource;
}

namespace Corvel::Entities {
class Text;
}

namespace Corvel::Application::UI::Store {

class Element : public Node {
 public:
  struct Action {
    Node* element = nullptr;                 // the price tag
    Corvel::Entities::Text* text = nullptr;  // its label, template "^1"
  };
  struct Actions {
    Action price;
  };

  std::string ClassName() const override { return "Corvel.Application.UI.Store.Element"; }

  virtual void OnNormal();
  virtual void OnSelect();
  virtual void OnLocked();
  virtual void OnPointerDown();
  virtual void OnPointerUp();
  // The press: buys or puts on the skin.
  virtual void OnAction();
  virtual void OnStateChanged();
  virtual void SetReference(Reference* r);
  virtual void ChangeState(Reference::State s);
  virtual void UpdateState();

  Node* element = nullptr;  // the skin's picture; shaken when a purchase is refused
  Node* hide = nullptr;     // the lock, while LOCKED
  Node* sel = nullptr;      // the frame while SELECTED
  Node* unSel = nullptr;    // the frame while NORMAL
  Actions actions;
  Engine::AudioSource* audio_select = nullptr;  // a skin put on (a refusal sounds on the banner)
  Reference* reference = nullptr;
  glm::vec2 home{0.0f};  // where the picture rests in the row

 private:
  void PutOn();
};

}  // namespace Corvel::Application::UI::Store
