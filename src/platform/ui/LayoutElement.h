#pragma once
// Tells the layout group above its object how to treat it: leave it out entirely (ignoreLayout), or
// give it this preferred width or height (a negative value leaves that axis to the content).
#include "platform/scene/Component.h"

namespace plat {

class LayoutElement : public Component {
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
  float preferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float w) { preferredWidth_ = w; }
  float preferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float h) { preferredHeight_ = h; }

 private:
  bool ignoreLayout_ = false;
  float preferredWidth_ = -1;
  float preferredHeight_ = -1;
};

}  // namespace plat
