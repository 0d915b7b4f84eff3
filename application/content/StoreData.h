#pragma once
// The store's data, content/store.json, read and checked before anything is made.
// content/store.json: "skins", in the order the list shows them, each
//   {"index": 1000 and up, unique, "name", "category": "NORMAL" | "EPIC",
//    "state": "LOCKED" | "NORMAL" | "SELECTED" (a fresh install's; at most one SELECTED),
//    "price": coins, "pattern": see SkinPainter.h, "colors": [[r, g, b], ...], "count": optional,
//    "unlockLevel": optional, the levels won that give the skin away (the epic skins)}.
// "gifts": {"everyRaces": a coin gift greets the player back at the menu after every so many
//    races started (0: never), in turn the gift with a video offer and the coin popup showing
//    "coins"}.
#include <cstdint>
#include <vector>

#include "application/ui/store/Element.h"
#include "application/ui/store/SkinPainter.h"

namespace Corvel::Application::SceneData {

struct Skin {
  UI::Store::Reference reference;
  SkinLook look;
};

struct StoreData {
  std::vector<Skin> skins;  // in list order
  int32_t giftEvery = 0;    // races between two coin gifts at the menu (0: never)
  int32_t giftCoins = 0;    // what the coin popup of every other gift gives
};

// Reads and checks content/store.json; a bad value throws ContentError naming its place.
StoreData LoadStoreData();

}  // namespace Corvel::Application::SceneData
