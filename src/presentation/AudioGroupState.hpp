#pragma once
// A named combination of mixer settings (a data asset): each value sets one exposed mixer parameter,
// at once or over a transition. The sound switches and the moods of scenes and overlays are group states.
#include <string>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/tween/Ease.h"

class AudioGroupState : public plat::DataAsset {
 public:
  struct StateValue {
    std::string exposedParameter;  // the mixer parameter's name
    float volume = 0;              // the value to set, in the parameter's unit (dB for volumes, Hz for cut-offs)
    float time = 0;                // seconds of transition; 0 or less sets it at once
    plat::Ease ease = plat::Ease::InOutQuad;
  };

  std::vector<StateValue> stateValues;

  // Whether one of the values sets `parameter`.
  bool Sets(const std::string& parameter) const;

  // "stateValues": [{"exposedParameter": "SFXVolume", "volume": -80, "time": 0.3, "ease": "InOutQuad"}, ...]
  // ("ease" is a name or a code 1..31). A value without a parameter name is reported and left out.
  void ReadFields(const plat::FieldReader& r) override;
};
