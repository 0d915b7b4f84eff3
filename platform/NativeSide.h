#pragma once
// The phone's native side as the game reaches it: static methods of named native classes, called
// with string arguments, some of them answering a bool. Whoever runs the game installs one native
// side (NativeClass::Install); on the desktop that is the stand-in in platform/desktop/.
#include <string>
#include <vector>

namespace Corvel::Platform {

class NativeSide {
 public:
  virtual ~NativeSide() = default;
  // Calls `method` of the native class `className`. Methods without a result answer false.
  virtual bool CallStatic(const std::string& className, const std::string& method,
                          const std::vector<std::string>& args) = 0;
};

}  // namespace Corvel::Platform
