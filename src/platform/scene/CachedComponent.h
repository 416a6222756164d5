#pragma once
// A component of one object, looked up once and kept for code that asks for it every frame. The
// object is searched again only when the component found is gone or, after a search that found
// nothing, once components were added to the object, so the answer is always what
// Object::GetComponent would give.
#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/scene/Object.h"

namespace plat {

template <class T>
class CachedComponent {
 public:
  T* Get(const Object& o) {
    if (T* t = found_.get()) return t;
    if (searched_ && found_.IsEmpty() && searchedAt_ == o.attachCount()) return nullptr;
    T* t = o.GetComponent<T>();
    found_ = Ref<T>(t);
    searched_ = true;
    searchedAt_ = o.attachCount();
    return t;
  }

 private:
  Ref<T> found_;
  bool searched_ = false;
  std::uint32_t searchedAt_ = 0;
};

}  // namespace plat
