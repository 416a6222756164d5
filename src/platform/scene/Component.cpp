/*
 * Carries out the component operations that need the owning object or the engine, and turns type
 * information into readable class names. Transform and name are answered by the object. SetEnabled
 * runs the enable or disable step at once when the component is awake, and hands one that has not
 * started to the engine's start queue.
 */
#include "platform/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace plat {

Component::~Component() = default;

Ref<Object> Component::objectRef() const { return Ref<Object>(object_); }
Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Asleep or before the creation step, the new flag is merely stored; the engine reads it when it
  // wakes the component and runs OnEnable then.
  if (!created_ || IsPendingDestroy() || !object_->activeInHierarchy()) return;
  Engine& e = Engine::Current();
  if (on) {
    try {
      OnEnable();
    } catch (const std::exception& ex) {
      e.ReportException(this, ex.what());
    }
    if (!started_) e.QueueStart(*this);
  } else {
    try {
      OnDisable();
    } catch (const std::exception& ex) {
      e.ReportException(this, ex.what());
    }
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && !IsPendingDestroy() && object_->activeInHierarchy(); }

std::string QualifiedTypeNameOf(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
}

std::string SimpleTypeNameOf(const std::type_info& type) {
  const std::string q = QualifiedTypeNameOf(type);
  // Drop the outer name's namespaces only: "a::b::C<x::Y>" -> "C<x::Y>".
  int depth = 0;
  // In "a::b::C<x::Y>" the cut moves to 3, then to 6; the separator inside the angle brackets is
  // at depth 1 and is skipped.
  std::size_t cut = 0;
  for (std::size_t i = 0; i < q.size(); ++i) {
    if (q[i] == '<')
      ++depth;
    else if (q[i] == '>')
      --depth;
    else if (depth == 0 && q[i] == ':' && i + 1 < q.size() && q[i + 1] == ':')
      cut = i + 2;
  }
  return q.substr(cut);
}

std::string Component::QualifiedTypeName() const { return QualifiedTypeNameOf(typeid(*this)); }
std::string Component::TypeName() const { return SimpleTypeNameOf(typeid(*this)); }

}  // namespace plat
