/*
 * Forwards calls by class and method name to one NativeSide shared by all NativeClass objects.
 * Install keeps a plain pointer without owning it, so the side must stay alive until replaced or
 * removed with null; with none installed, calls do nothing and queries give false.
 */
#include "platform/NativeClass.h"

#include <utility>

#include "platform/NativeSide.h"

namespace Corvel::Platform {

namespace {
NativeSide* installed = nullptr;
}

NativeClass::NativeClass(std::string name) : name_(std::move(name)) {}

void NativeClass::CallStatic(const std::string& method,
                             const std::vector<std::string>& args) const {
  if (installed) installed->CallStatic(name_, method, args);
}

bool NativeClass::CallStaticBool(const std::string& method,
                                 const std::vector<std::string>& args) const {
  return installed ? installed->CallStatic(name_, method, args) : false;
}

void NativeClass::Install(NativeSide* side) { installed = side; }

NativeSide* NativeClass::Installed() { return installed; }

}  // namespace Corvel::Platform
