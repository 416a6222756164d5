#include "snake/ControlSchemes.hpp"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Object.h"

bool ControlSchemes::SchemeEntry::Supports(SupportedSystems system) const {
  return std::find(supportedSystems.begin(), supportedSystems.end(), system) != supportedSystems.end();
}

void ControlSchemes::OnCreate() {
  // Every build offers the schemes marked for phones, desktop included: the desktop ones carry
  // Mobile as well, which is what puts the arrows into the list there.
  _systemSpecificSchemes.clear();
  for (const SchemeEntry& s : schemes)
    if (s.Supports(SupportedSystems::Mobile)) _systemSpecificSchemes.push_back(s);
  SetNewScheme(GetActiveSchemeTemplate());
}

const ControlSchemes::SchemeEntry* ControlSchemes::FindOffered(const std::string& id) const {
  for (const SchemeEntry& s : _systemSpecificSchemes)
    if (s.id == id) return &s;
  return nullptr;
}

GenericControlScheme* ControlSchemes::GetActiveScheme() const { return _activeScheme.get(); }

const ControlSchemes::SchemeEntry* ControlSchemes::GetActiveSchemeTemplate() const {
  if (const GenericControlScheme* live = _activeScheme.get()) return FindOffered(live->id);
  return FindOffered(plat::PlayerPrefs::GetString(SAVE_PREFIX));
}

void ControlSchemes::SetNewScheme(const SchemeEntry* scheme) {
  if (!scheme) {
    if (_systemSpecificSchemes.empty()) {
      plat::Log::Error("ControlSchemes: no control scheme is offered on this system");
      return;
    }
    scheme = &_systemSpecificSchemes.front();
  }
  // Copied first: the caller's entry may belong to a list a listener changes.
  const SchemeEntry chosen = *scheme;

  if (GenericControlScheme* previous = _activeScheme.get()) plat::Destroy(&previous->object());
  _activeScheme.Reset();

  plat::PlayerPrefs::SetString(SAVE_PREFIX, chosen.id);
  plat::ObjectRef copy = plat::Spawn(chosen.prefab, {}, {}, &object());
  if (!copy) {
    plat::Log::Error("ControlSchemes: the template of control scheme \"" + chosen.id + "\" could not be made");
  } else if (GenericControlScheme* live = copy->GetComponent<GenericControlScheme>()) {
    // The entry names the scheme: the stored choice and the cycling go by it.
    if (live->id != chosen.id) {
      plat::Log::Warning("ControlSchemes: control scheme \"" + chosen.id + "\" was made with the id \"" + live->id +
                         "\"");
      live->id = chosen.id;
    }
    _activeScheme = plat::Ref<GenericControlScheme>(live);
  } else {
    plat::Log::Error("ControlSchemes: the template of control scheme \"" + chosen.id + "\" has no control scheme");
    plat::Destroy(copy.get());
  }
  OnNewControlScheme.Raise();
}

void ControlSchemes::GoToNextScheme() {
  plat::Log::Debug("GoToNextScheme();");
  const GenericControlScheme* active = _activeScheme.get();
  const std::string activeType = active ? active->TypeName() : std::string();
  const SchemeEntry* next = nullptr;
  for (std::size_t i = 0; i < _systemSpecificSchemes.size(); ++i) {
    const SchemeEntry& s = _systemSpecificSchemes[i];
    plat::Log::Debug("scheme.GetType() : " + s.typeName);
    plat::Log::Debug("active.GetType() : " + activeType);
    if (active && s.id == active->id) {
      next = &_systemSpecificSchemes[(i + 1) % _systemSpecificSchemes.size()];
      break;
    }
  }
  // An active id that is not offered (or no active scheme) starts the cycle again.
  SetNewScheme(next);
}
