#pragma once
// Every helper family in one place. Game code says `using namespace Corvel::Helpers;` and calls
// the helpers unqualified: SetPosition(node, ...), Delay(node, 0.5), Sequence({...}).
#include "framework/helpers/NodeColor.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodePhysics.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/Tweeners.h"

namespace Corvel::Helpers {
using namespace Corvel::Node_Color;
using namespace Corvel::Node_Misc;
using namespace Corvel::Node_Physics;
using namespace Corvel::Node_Pool;
using namespace Corvel::Node_Position;
using namespace Corvel::Node_Progress;
using namespace Corvel::Node_Rotation;
using namespace Corvel::Node_Scale;
using namespace Corvel::Node_Size;
using namespace Corvel::Node_Trail;
using namespace Corvel::Tweener_Color;
using namespace Corvel::Tweener_Delay;
using namespace Corvel::Tweener_Misc;
using namespace Corvel::Tweener_Move;
using namespace Corvel::Tweener_Progress;
using namespace Corvel::Tweener_Rotate;
using namespace Corvel::Tweener_Scale;
using namespace Corvel::Tweener_Shake;
}  // namespace Corvel::Helpers
