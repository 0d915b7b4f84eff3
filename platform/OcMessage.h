#pragma once
// The scene object that receives the native side's messages. It lives at the scene root under
// the fixed name kObjectName, stays created for the whole game, and forwards each message by name:
// video answers and interstitial answers go to AdsManager, "notifyAdCallBack" opens the coin gift
// popup.
//
// The popup belongs to the game's controller, which sits above this layer; the scene therefore
// hands the receiver `presentGift`, the action that opens the gift popup
// (controller.popups.present->Show(FIRST)). Without it the message is dropped.
#include <functional>
#include <string>
#include <string_view>

#include "framework/Node.h"

namespace Engine {
class Scene;
}

namespace Corvel::Platform {

class OcMessage : public Corvel::Node {
 public:
  static constexpr const char* kObjectName = "OcMessage";

  OcMessage() { autocreate = true; }
  std::string ClassName() const override { return "Corvel.Platform.OcMessage"; }

  // Makes the receiver object at the scene root.
  static OcMessage* Build(Engine::Scene& scene, std::function<void()> presentGift = {});
  // The receiver of `scene`: the root object named kObjectName, when it is active and carries one.
  static OcMessage* Find(const Engine::Scene& scene);

  // Calls the method named `message`; false (and a warning in the log) for an unknown name.
  bool Receive(std::string_view message);

  // The messages.
  void videoCallBack();
  void videoCallBackFail();
  void interstitialAdCallBack();
  void interstitialAdBackFail();
  void notifyAdCallBack();

  std::function<void()> presentGift;
};

}  // namespace Corvel::Platform
