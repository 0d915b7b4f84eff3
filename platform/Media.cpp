#include "platform/Media.h"

namespace Corvel::Platform {

void Media::OpenFacebook() {}

void Media::OpenTwitter() {}

void Media::OpenApplication(const std::string&, const std::string&) {}

}  // namespace Corvel::Platform
