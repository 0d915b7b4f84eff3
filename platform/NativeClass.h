#pragma once
// A handle to one class of the native side. The game makes a fresh handle for every call and
// keeps none. With no native side installed every call is dropped and every query answers false,
// so a build without a phone behind it simply has no videos, ratings or analytics.
#include <string>
#include <vector>

namespace Corvel::Platform {

class NativeSide;

class NativeClass {
 public:
  explicit NativeClass(std::string name);

  void CallStatic(const std::string& method, const std::vector<std::string>& args = {}) const;
  bool CallStaticBool(const std::string& method, const std::vector<std::string>& args = {}) const;

  const std::string& name() const { return name_; }

  // The native side every handle talks to; null removes it. Not owned.
  static void Install(NativeSide* side);
  static NativeSide* Installed();

 private:
  std::string name_;
};

}  // namespace Corvel::Platform
