#pragma once
// The shape of the current race (bots taking part, track length), the count of bots brought into
// play and eliminated, and the ranking of every ball by how far it has come.
#include <cstdint>
#include <string>
#include <vector>

#include "application/Entity.h"

namespace Corvel::Application {

namespace Entities {
class Ball;
}

class Race : public Entity {
 public:
  std::string ClassName() const override { return "Race"; }

  virtual void OnMenu();
  virtual void OnBallCreate();
  // reset true: the bot is out of the race; false: it is handed back and may be replaced.
  virtual void OnBallDestroy(bool reset);
  virtual int32_t GetTrack();
  virtual int32_t GetCount();
  virtual int32_t GetCreate();
  virtual int32_t GetDestroy();
  virtual int32_t GetTrackDistance();
  virtual void UpdateFinish();
  virtual void UpdateGame();
  virtual void UpdateRevive();
  virtual void UpdatePositions();

  void AddTutorialDistance(int32_t dis);

  int32_t track = 0;
  int32_t count = 0;
  int32_t create = 0;
  int32_t destroy = 0;
  int32_t distance = 0;
  int32_t updateInv = 0;
  // Bots that crashed ahead of the player and are owed a replacement: the generator lays each one
  // further on, and the race takes it in (one more bot) only once it is laid.
  int32_t replacements = 0;
  std::vector<Entities::Ball*> elements;
};

}  // namespace Corvel::Application
