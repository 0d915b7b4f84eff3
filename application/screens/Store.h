#pragma once
// The store: free coins, power-ups and ball skins.
#include <cstdint>
#include <string>

#include "framework/app/Screen.h"

namespace Corvel::Application::UI::Store {
class Reference;
}

namespace Corvel::Application::Screens {

class Store : public Screen {
 public:
  enum class StoreTab : int32_t { STORE = 0, ITEM = 1, BALL = 2 };

  std::string ClassName() const override { return "Store"; }

  // Hides the store and returns to the state before it.
  virtual void OnBack();
  virtual void OnTabStore();
  virtual void OnTabItem();
  virtual void OnTabBall();
  virtual void OnVideo();
  virtual void OnBuyShield();
  virtual void OnBuyFly();
  virtual void OnFreeFly();
  // Reloads the skins' stored states.
  virtual void Reset();
  // The first skin record in `state`, or null (no skins yet).
  virtual UI::Store::Reference* GetReferenceByState(int32_t state);
  // Opens the items tab.
  void ShowItems();

  static Store* instance;
  StoreTab storeTab = StoreTab::STORE;
};

}  // namespace Corvel::Application::Screens
