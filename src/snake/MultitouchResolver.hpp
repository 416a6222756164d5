#pragma once
// Turns the platform's pointers into finger-down, move and up events, one record per finger. The
// variants differ only in where the pointers come from (touches, or the primary pointer button).
#include <map>
#include <memory>

#include "platform/core/Event.h"
#include "snake/FingerData.hpp"

class MultitouchResolver {
 public:
  virtual ~MultitouchResolver() = default;

  plat::Event<const FingerData&> onFingerDown;
  plat::Event<const FingerData&> onFingerUp;
  plat::Event<const FingerData&> onFingerMove;

  // Shared so a record removed while one of its events is being raised stays valid to the end of it.
  std::map<int, std::shared_ptr<FingerData>> fingers;

  // The record for id; made and stored when there is none and create is set, else none.
  std::shared_ptr<FingerData> GetFingerData(int id, bool create);
  void RemoveFingerData(int id);

  void DispatchFingerDown(const FingerData& data);
  void DispatchFingerUp(const FingerData& data);
  void DispatchFingerMove(const FingerData& data);

  // Reads this frame's input; called once per frame by the MultitouchManager.
  virtual void Update() {}

  int GetTotalTaps() const { return _totalTaps; }

 protected:
  int _totalTaps = 0;  // finger-downs dispatched since creation
};
