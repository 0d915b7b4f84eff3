#pragma once
// A move of the key focus (see KeyFocus): a direction, or the next or previous button in reading
// order.
namespace Engine {

enum class FocusMove { Left, Right, Up, Down, Next, Previous };

}  // namespace Engine
