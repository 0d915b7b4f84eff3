#pragma once
// The store, over the screen it was opened from: free coins for a video (STORE tab), shields and
// flies for coins or a video (ITEM tab), and the ball skins (BALL tab): a list of pooled rows in a
// scroll view, one per skin record, where a press buys a locked skin or puts on an owned one.
// It always opens on the STORE tab; the back control returns to the state before it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "application/ui/store/Reference.h"
#include "framework/app/Screen.h"

namespace Engine {
class ScrollRect;
struct Sprite;
}  // namespace Engine

namespace Corvel {
class Pool;
namespace Entities {
class Button;
class Text;
}  // namespace Entities
}  // namespace Corvel

namespace Corvel::Application::UI::Store {
class Element;
}

namespace Corvel::Application::Screens {

class Store : public Screen {
 public:
  using Reference = UI::Store::Reference;
  using SpritePtr = std::shared_ptr<const Engine::Sprite>;
  enum class StoreTab : int32_t { STORE = 0, ITEM = 1, BALL = 2 };

  struct Buttons {
    Corvel::Entities::Button* buttonStore = nullptr;
    Corvel::Entities::Button* buttonItem = nullptr;
    Corvel::Entities::Button* buttonBall = nullptr;
  };
  struct Count {
    std::vector<Reference*> normal;
    std::vector<Reference*> locked;
  };
  // Where the list glides to show a row, and how: straight there within kGlideLimit, else past it
  // by kOvershoot first.
  struct ScrollPlan {
    float target = 0.0f;
    bool overshoot = false;
    float first = 0.0f;  // the first stop: past the target when overshooting, else the target
  };

  static constexpr float kGlideLimit = 500.0f;
  static constexpr float kOvershoot = 200.0f;
  static constexpr float kHeader = 400.0f;  // canvas units above the list: title bar and tabs
  static constexpr float kFirstRow = 150.0f;
  static constexpr int32_t kVideoCoins = 50;
  static constexpr int32_t kShieldPack = 4, kShieldPrice = 100;
  static constexpr int32_t kFlyPack = 2, kFlyPrice = 100;
  static constexpr const char* kNotEnough = "Not enough coins";
  static constexpr const char* kNoVideo = "Reward based video ad is not ready yet";

  ~Store() override;
  std::string ClassName() const override { return "Store"; }

  // Lists the skins each time the store is shown; hands the rows back when it is hidden.
  void OnCreate() override;
  void OnDestroy() override;

  void OnShow() override;
  void OnHide() override;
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
  virtual std::vector<UI::Store::Element*> GetElements();
  virtual std::vector<Reference>& GetReferences() { return references; }
  virtual Count GetElementsCount(Reference::Category category);
  virtual Reference* GetReferenceByIndex(int32_t index);
  // The first skin record in `state`, or null.
  virtual Reference* GetReferenceByState(Reference::State state);
  // Gives the player every locked skin whose unlockLevel is at most `levelsWon` (stored); true
  // when any was given.
  bool UnlockEarned(int32_t levelsWon);
  // Selects the skin with that index; none, nothing happens.
  virtual void SetReference(int32_t index);
  // Opens the items tab.
  void ShowItems();

  // The glide to the row at `rowY` (its position in the list) in a list `contentHeight` high
  // shown in a view `viewHeight` high, from the list's position `current`.
  static ScrollPlan PlanScroll(float rowY, float contentHeight, float viewHeight, float current);
  // Shows the selected skin's row: the list glides there (see PlanScroll), the scroll view held
  // still meanwhile.
  void ScrollToSelected();

  static Store* instance;

  SpritePtr spButtonStoreOn, spButtonStoreOff, spButtonItemOn, spButtonItemOff, spButtonBallOn,
      spButtonBallOff;
  Node* tabStore = nullptr;
  Node* tabItem = nullptr;
  Node* tabBall = nullptr;
  StoreTab storeTab = StoreTab::STORE;
  Node* background = nullptr;  // the list's content; rows are its children
  Pool* elements = nullptr;
  Buttons buttons;
  Engine::ScrollRect* scroll = nullptr;
  std::vector<Reference> references;  // made once with the scene; never resized afterwards
  Corvel::Entities::Text* shieldCount = nullptr;  // the shields in stock, on the ITEM tab
  int32_t columns = 3;                            // rows side by side in the list
  float rowWidth = 230.0f;                        // the pitch of the list across
  float rowHeight = 300.0f;                       // and down

 private:
  void ShowTab(StoreTab tab);
  void UpdateItems();
};

}  // namespace Corvel::Application::Screens
