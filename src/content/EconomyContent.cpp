/*
 * Registers the economy's templates and offers helpers that scenes call directly for currency
 * icons, cloud preparation and the top bar. Gems and eggs are found by asset path, and wherever a
 * list of their assets is built, one that does not load is left out. The builder for the cloud
 * preferences looks up the desktop system's template by name, so that name must match in both
 * places.
 */
#include "content/EconomyContent.hpp"

#include <utility>
#include <vector>

#include "content/UiBuild.hpp"
#include "economy/BasicStat.hpp"
#include "economy/ContentSet.hpp"
#include "economy/CountedObject.hpp"
#include "economy/CountedObjectGraphics.hpp"
#include "economy/CountedObjectGraphicsManager.hpp"
#include "economy/PrepareCloud.hpp"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "services/cloudprefs/CloudPlayerPrefs.hpp"
#include "services/cloudprefs/CloudPlayerPrefsSettings.hpp"
#include "services/cloudprefs/CloudPlayerPrefsSystemDekstop.hpp"

namespace content {

namespace {

namespace cloud = Quillfen::CloudPlayerPrefs;

// Gems are added before eggs, and the null check keeps empty entries out of the manager's list.
void FillGraphicsManager(plat::Object& root) {
  CountedObjectGraphicsManager& m = root.AddComponent<CountedObjectGraphicsManager>();
  for (const char* asset : {kGemsGraphicsAsset, kEggsGraphicsAsset})
    if (CountedObjectGraphics* g = plat::Assets::Load<CountedObjectGraphics>(asset))
      m._countedObjectGraphics.push_back(g);
}

// What the overlay's file cannot name: the gems' own icon.
void ShowGemIcon(plat::Object& root) {
  // Each lookup allows for a missing object, so an overlay file without "Panel", "GemIcon" or an
  // Image on it is left as it was loaded.
  plat::Object* panel = root.FindChild("Panel");
  plat::Object* icon = panel ? panel->FindChild("GemIcon") : nullptr;
  if (plat::Image* image = icon ? icon->GetComponent<plat::Image>() : nullptr)
    ShowCurrencyIcon(*image, kGemsGraphicsAsset, IconSizes::icon160);
}

}  // namespace

void ShowCurrencyIcon(plat::Image& image, const char* graphicsAsset, IconSizes size) {
  if (const CountedObjectGraphics* g = plat::Assets::Load<CountedObjectGraphics>(graphicsAsset)) {
    image.SetSprite(g->GetSizedIcon(size));
    image.SetColor(g->iconColor);
  } else {
    // Only the sprite is replaced here; the image keeps whatever colour it had, since there is no
    // asset to take one from.
    image.SetSprite(plat::Sprites::White());
  }
}

void RegisterEconomyTemplates(plat::Engine& engine) {
  // ShowGemIcon is passed along to finish the object built from the file.
  RegisterFileTemplate(engine, kCannotAffordGemsOverlay, kCannotAffordGemsOverlayFile, &ShowGemIcon);
  engine.RegisterTemplate("CountedObjectGraphicsManager", &FillGraphicsManager);
  engine.RegisterTemplate("CloudPlayerPrefsSystemDekstop",
                          [](plat::Object& root) { root.AddComponent<cloud::CloudPlayerPrefsSystemDekstop>(); });
  // The engine is captured by reference, so it has to outlive every use of this builder. The
  // desktop system's template is registered just above, before this one can ask for it.
  engine.RegisterTemplate("CloudPlayerPrefs", [&engine](plat::Object& root) {
    cloud::CloudPlayerPrefs& m = root.AddComponent<cloud::CloudPlayerPrefs>();
    m._settings = plat::Assets::Load<cloud::CloudPlayerPrefsSettings>(kCloudPrefsSettingsAsset);
    m._systemDesktop = engine.LoadTemplate("CloudPlayerPrefsSystemDekstop");
  });
}

// A counted object must be in this list to reach PrepareCloud. The list holds plain pointers to
// the loaded assets and is moved into the component.
plat::Object& AddPrepareCloud() {
  std::vector<CountedObject*> cloudCapable;
  for (const char* asset : {kGemsAsset, kEggsAsset})
    if (CountedObject* c = plat::Assets::Load<CountedObject>(asset)) cloudCapable.push_back(c);
  plat::ObjectRef o = plat::CreateObject("PrepareCloud");
  o->AddComponent<PrepareCloud>(std::move(cloudCapable));
  return *o;
}

// The bar's contents come from its template; this code only chooses the parent and the object's
// name.
plat::Object& AddTopBar(plat::Object& canvasParent) { return Screen(canvasParent, kTopBarTemplate, "TopBar"); }

}  // namespace content
