#pragma once
// Owns the live copy of the active control scheme, remembers the player's choice under "controls"
// and announces every change. Listeners re-attach to GetActiveScheme() on OnNewControlScheme:
// a change destroys the old copy together with everything that listened to it.
#include <string>
#include <vector>

#include "frame/StaticInstance.hpp"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Engine.h"
#include "snake/GenericControlScheme.hpp"

class ControlSchemes : public StaticInstance<ControlSchemes> {
 public:
  using SupportedSystems = GenericControlScheme::SupportedSystems;

  // A scheme template and what we need to know of it without making a copy.
  struct SchemeEntry {
    plat::TemplateRef prefab;
    std::string id;
    std::vector<SupportedSystems> supportedSystems;
    plat::SpritePtr icon;
    std::string typeName;  // the scheme component's class, for the cycling log

    bool Supports(SupportedSystems system) const;
  };

  static constexpr const char* SAVE_PREFIX = "controls";

  ControlSchemes() = default;
  // The list is given at construction so it is there when the creation step picks the scheme.
  explicit ControlSchemes(std::vector<SchemeEntry> schemeList) : schemes(std::move(schemeList)) {}

  plat::Event<> OnNewControlScheme;
  std::vector<SchemeEntry> schemes;  // in the order the settings button cycles them

  void OnCreate() override;

  // The live copy listeners attach to; none when no scheme could be made.
  GenericControlScheme* GetActiveScheme() const;
  // The template of the active scheme: the live copy's, else the stored choice's; none when
  // neither names a scheme in GetSystemSpecificSchemes().
  const SchemeEntry* GetActiveSchemeTemplate() const;
  // A missing scheme means the first offered one. Replaces the live copy, stores the choice and
  // raises OnNewControlScheme.
  void SetNewScheme(const SchemeEntry* scheme);
  void GoToNextScheme();
  // Makes a fresh copy of the active scheme (same template).
  void LoadScheme() { SetNewScheme(GetActiveSchemeTemplate()); }
  const std::vector<SchemeEntry>& GetSystemSpecificSchemes() const { return _systemSpecificSchemes; }

 private:
  const SchemeEntry* FindOffered(const std::string& id) const;

  plat::Ref<GenericControlScheme> _activeScheme;
  std::vector<SchemeEntry> _systemSpecificSchemes;
};
