#pragma once
// The results screen after a race; its buttons lead back to the menu or to the store.
#include <string>

#include "framework/app/Screen.h"

namespace Corvel::Application::Screens {

class Finish : public Screen {
 public:
  std::string ClassName() const override { return "Finish"; }

  virtual void OnBtnStart();
  virtual void OnRestart();
  virtual void OnHome();
  virtual void OnVideo();
  virtual void OnStore();
  virtual void OnRate();
  virtual void OnMore();
  virtual void OnSound();
  virtual void OnFacebook();
  virtual void OnTop();
};

}  // namespace Corvel::Application::Screens
