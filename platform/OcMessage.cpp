/*
 * Carries a message from the native side, given by name, to the code that acts on it. Build puts
 * the receiver into a scene, Find locates it again, and Receive picks the handler that ends in
 * AdsManager or in the stored gift action.
 */
#include "platform/OcMessage.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "platform/AdsManager.h"

namespace Corvel::Platform {

// Does not look for an existing receiver: a second call adds a second root object, and Find then
// returns whichever active one comes first among the roots.
OcMessage* OcMessage::Build(Engine::Scene& scene, std::function<void()> presentGift) {
  Engine::GameObject* object = scene.CreateObject(kObjectName);
  auto* receiver = object->AddComponent<OcMessage>();
  receiver->presentGift = std::move(presentGift);
  return receiver;
}

OcMessage* OcMessage::Find(const Engine::Scene& scene) {
  for (Engine::GameObject* root : scene.roots()) {
    if (root->name() != kObjectName || !root->activeInHierarchy()) continue;
    if (auto* receiver = root->GetComponent<OcMessage>()) return receiver;
  }
  return nullptr;
}

// The match is exact and case-sensitive. True means the name was known, even if presentGift is
// empty and nothing happened.
bool OcMessage::Receive(std::string_view message) {
  if (message == "videoCallBack") {
    videoCallBack();
  } else if (message == "videoCallBackFail") {
    videoCallBackFail();
  } else if (message == "interstitialAdCallBack") {
    interstitialAdCallBack();
  } else if (message == "interstitialAdBackFail") {
    interstitialAdBackFail();
  } else if (message == "notifyAdCallBack") {
    notifyAdCallBack();
  } else {
    Engine::Log::Warn("native message \"" + std::string(message) + "\" has no receiver method");
    return false;
  }
  return true;
}

void OcMessage::videoCallBack() { AdsManager::Instance().RewardedVideoCallBackSucc(); }

void OcMessage::videoCallBackFail() { AdsManager::Instance().RewardedVideoCallBackFail(); }

void OcMessage::interstitialAdCallBack() { AdsManager::Instance().InterstitialCallBackSucc(); }

void OcMessage::interstitialAdBackFail() { AdsManager::Instance().InterstitialCallBackFail(); }

void OcMessage::notifyAdCallBack() {
  if (presentGift) presentGift();
}

}  // namespace Corvel::Platform
