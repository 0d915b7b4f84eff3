/*
 * Turns the "store" content document into a StoreData, checking each value as it is read, so the
 * caller gets a complete result or an exception. LoadStoreData opens the document and hands it to
 * LoadSkins, which builds the skins in file order and uses Choice to turn words into enum values.
 * Ranges of single numbers are checked by the reader's own calls; rules that span entries, such as
 * unique indices, are checked here.
 */
#include "application/content/StoreData.h"

#include <algorithm>
#include <set>
#include <string>

#include "application/content/Content.h"

namespace Corvel::Application::SceneData {

namespace {

using Reference = UI::Store::Reference;

// Tries the names in order with an exact, case-sensitive match. The list for the message grows
// along the way, so it is complete by the time nothing has matched. Fail must not return, because
// no value follows it.
template <typename E>
E Choice(const ContentReader& entry, const std::string& key,
         std::initializer_list<std::pair<const char*, E>> names) {
  const std::string value = entry.String(key);
  std::string list;
  for (const auto& [name, e] : names) {
    if (value == name) return e;
    list += (list.empty() ? "" : ", ") + std::string(name);
  }
  entry[key].Fail("expected one of " + list + ", got \"" + value + "\"");
}

std::vector<Skin> LoadSkins(const ContentReader& doc) {
  const ContentReader list = doc["skins"];
  if (list.Size() == 0) list.Fail("expected at least one skin");
  std::vector<Skin> skins;
  std::set<int32_t> indices;
  int selected = 0;
  const auto& patterns = SkinPatterns();
  for (size_t i = 0; i < list.Size(); ++i) {
    const ContentReader e = list.At(i);
    Skin s;
    Reference& r = s.reference;
    r.Index = e.Int("index", 1000, 999999);
    // The second half of insert's result is false for an index already in the set, so the later of
    // two equal entries is the one reported.
    if (!indices.insert(r.Index).second) e["index"].Fail("used by another skin");
    r.name = e.String("name");
    r.category = Choice<Reference::Category>(
        e, "category",
        {{"NORMAL", Reference::Category::NORMAL}, {"EPIC", Reference::Category::EPIC}});
    r.state = Choice<Reference::State>(e, "state",
                                       {{"LOCKED", Reference::State::LOCKED},
                                        {"NORMAL", Reference::State::NORMAL},
                                        {"SELECTED", Reference::State::SELECTED}});
    // The count rises for SELECTED entries alone, as && stops early for the others: the first
    // makes it 1 and passes, a second makes it 2 and fails. A list with none selected is accepted.
    if (r.state == Reference::State::SELECTED && ++selected > 1)
      e["state"].Fail("only one skin may be selected");
    r.price = e.Int("price", 0, 1000000);
    // An absent optional key leaves the member's own default in place, as with "count" below.
    if (e.Has("unlockLevel")) r.unlockLevel = e.Int("unlockLevel", 1, 10000);
    s.look.pattern = e.String("pattern");
    if (std::find(patterns.begin(), patterns.end(), s.look.pattern) == patterns.end())
      e["pattern"].Fail("unknown pattern \"" + s.look.pattern + "\"");
    const ContentReader colors = e["colors"];
    if (colors.Size() == 0 || colors.Size() > 8) colors.Fail("expected 1 to 8 colours");
    for (size_t k = 0; k < colors.Size(); ++k) s.look.colors.push_back(colors.At(k).Color());
    if (e.Has("count")) s.look.count = e.Int("count", 1, 64);
    skins.push_back(std::move(s));
  }
  return skins;
}

}  // namespace

StoreData LoadStoreData() {
  const ContentReader doc = ContentReader::Load("store");
  StoreData data;
  data.skins = LoadSkins(doc);
  data.giftEvery = doc["gifts"].Int("everyRaces", 0, 1000);
  data.giftCoins = doc["gifts"].Int("coins", 1, 100000);
  return data;
}

}  // namespace Corvel::Application::SceneData
