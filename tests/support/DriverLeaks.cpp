// Sanitized builds of the test programs that draw: the system's GL driver (Mesa, loaded by SDL
// for each window and unloaded when it closes) keeps a few one-time allocations it never frees.
// Once unloaded, those allocations cannot be told apart from leaks of our own code, so the driver
// libraries are pinned in memory for the whole test program and their own allocations are set
// aside by name; every allocation of the renderer itself stays checked.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct PinDriverLibraries {
  PinDriverLibraries() {
    for (const char* name : {"libEGL.so.1", "libEGL_mesa.so.0", "libGLdispatch.so.0",
                             "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(name, RTLD_LAZY | RTLD_NODELETE);  // absent libraries are simply not pinned
  }
} pinDriverLibraries;

}  // namespace

// The sanitizer looks this function up by its reserved name.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:libEGL_mesa.so\n"
         "leak:libEGL.so\n"
         "leak:libGLdispatch.so\n"
         "leak:libglapi.so\n"
         "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n";
}
