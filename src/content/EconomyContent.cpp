#include "content/EconomyContent.hpp"

#include <string>
#include <utility>
#include <vector>

#include "content/UiBuild.hpp"
#include "economy/BasicStat.hpp"
#include "economy/ContentSet.hpp"
#include "economy/CountedObjectGraphics.hpp"
#include "economy/CountedObjectGraphicsManager.hpp"
#include "economy/Currency.hpp"
#include "economy/CurrencyUIUpdater.hpp"
#include "economy/PeakStat.hpp"
#include "economy/PeakStatUIUpdater.hpp"
#include "economy/PrepareCloud.hpp"
#include "frame/Layers.hpp"
#include "platform/loc/Loc.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/cloudprefs/CloudPlayerPrefs.hpp"
#include "services/cloudprefs/CloudPlayerPrefsSettings.hpp"
#include "services/cloudprefs/CloudPlayerPrefsSystemDekstop.hpp"

namespace content {

namespace {

namespace cloud = Quillfen::CloudPlayerPrefs;

constexpr float kBarHeight = 150;
constexpr int kNumberFontSize = 64;

plat::Object& AddRect(plat::Object& parent, const char* name, plat::Vec2 anchor, plat::Vec2 position, plat::Vec2 size) {
  plat::ObjectRef o = plat::CreateObject(name, &parent);
  o->SetLayer(parent.layer());
  plat::RectTransform& rect = plat::RectTransform::Ensure(*o);
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return *o;
}

plat::Text& AddNumber(plat::Object& parent, const char* name, plat::Vec2 anchor, plat::Vec2 position,
                      plat::Alignment alignment) {
  plat::Object& o = AddRect(parent, name, anchor, position, {300, 110});
  plat::Text& t = o.AddComponent<plat::Text>("0");
  t.SetFontSize(kNumberFontSize);
  t.SetBold(true);
  t.SetWrap(false);
  t.SetAlignment(alignment);
  t.SetColor(Swatch("ui/swatch/SwatchWhite", {1, 1, 1, 1}));
  t.SetHitTestTarget(false);  // the bar never blocks a swipe
  return t;
}

// An icon and its number, side by side from `x` along the bar's left edge.
void AddCurrencyLabel(plat::Object& bar, const char* name, const char* asset, float x) {
  Currency* currency = plat::Assets::Load<Currency>(asset);
  plat::Object& group = AddRect(bar, name, {0, 0.5f}, {x + 200, 0}, {400, kBarHeight});
  plat::Object& icon = AddRect(group, "Icon", {0, 0.5f}, {60, 0}, {80, 80});
  plat::Image& image = icon.AddComponent<plat::Image>();
  image.SetHitTestTarget(false);
  plat::Text& number = AddNumber(group, "Amount", {0, 0.5f}, {270, 0}, plat::Alignment::MiddleLeft);
  CurrencyUIUpdater& label = group.AddComponent<CurrencyUIUpdater>();
  label.currency = currency;
  label.textComponent = plat::Ref<plat::Text>(&number);
  label.imageComponent = plat::Ref<plat::Image>(&image);
  label.text = "[COINS]";
}

void FillGraphicsManager(plat::Object& root) {
  CountedObjectGraphicsManager& m = root.AddComponent<CountedObjectGraphicsManager>();
  for (const char* asset : {kGemsGraphicsAsset, kEggsGraphicsAsset})
    if (CountedObjectGraphics* g = plat::Assets::Load<CountedObjectGraphics>(asset))
      m._countedObjectGraphics.push_back(g);
}

}  // namespace

void RegisterEconomyTemplates(plat::Engine& engine) {
  engine.RegisterTemplate("CountedObjectGraphicsManager", &FillGraphicsManager);
  engine.RegisterTemplate("CloudPlayerPrefsSystemDekstop",
                          [](plat::Object& root) { root.AddComponent<cloud::CloudPlayerPrefsSystemDekstop>(); });
  engine.RegisterTemplate("CloudPlayerPrefs", [&engine](plat::Object& root) {
    cloud::CloudPlayerPrefs& m = root.AddComponent<cloud::CloudPlayerPrefs>();
    m._settings = plat::Assets::Load<cloud::CloudPlayerPrefsSettings>(kCloudPrefsSettingsAsset);
    m._systemDesktop = engine.LoadTemplate("CloudPlayerPrefsSystemDekstop");
  });
}

plat::Object& AddPrepareCloud() {
  std::vector<CountedObject*> cloudCapable;
  for (const char* asset : {kGemsAsset, kEggsAsset})
    if (CountedObject* c = plat::Assets::Load<CountedObject>(asset)) cloudCapable.push_back(c);
  plat::ObjectRef o = plat::CreateObject("PrepareCloud");
  o->AddComponent<PrepareCloud>(std::move(cloudCapable));
  return *o;
}

plat::Object& AddTopBar(plat::Object& canvasParent) {
  plat::ObjectRef bar = plat::CreateObject("TopBar", &canvasParent);
  bar->SetLayer(canvasParent.layer());
  plat::RectTransform::Ensure(*bar);
  plat::Canvas& canvas = bar->AddComponent<plat::Canvas>();
  canvas.SetCameraName(Layers::kInterfaceCamera);
  canvas.SetSortingOrder(Layers::kTopBar);

  // A dark strip across the top edge, whatever the window's width.
  plat::ObjectRef strip = plat::CreateObject("Strip", bar.get());
  strip->SetLayer(bar->layer());
  plat::RectTransform& stripRect = plat::RectTransform::Ensure(*strip);
  stripRect.SetAnchors({0, 1}, {1, 1});
  stripRect.SetPivot({0.5f, 1});
  stripRect.SetSizeDelta({0, kBarHeight});
  stripRect.SetAnchoredPosition({0, 0});
  plat::Image& background = strip->AddComponent<plat::Image>();
  background.SetColor({0.05f, 0.07f, 0.12f, 0.55f});
  background.SetHitTestTarget(false);

  AddCurrencyLabel(*strip, "Gems", kGemsAsset, 20);
  AddCurrencyLabel(*strip, "Eggs", kEggsAsset, 420);

  plat::Object& best = AddRect(*strip, "BestScore", {1, 0.5f}, {-260, 0}, {480, kBarHeight});
  // "Best", the star (it punches when the best score rises; the run's top interface drives it) and the
  // number growing to the right of it.
  plat::Object& star = AddRect(best, "Star", {0, 0.5f}, {258, 0}, {64, 64});
  plat::Image& starImage = star.AddComponent<plat::Image>(plat::Sprites::Get("icon_star"));
  starImage.SetColor(Swatch("ui/swatch/SwatchAccent", {1, 0.8f, 0.35f, 1}));
  starImage.SetHitTestTarget(false);
  plat::Object& caption = AddRect(best, "Caption", {0, 0.5f}, {150, 0}, {130, 80});
  plat::Text& captionText = caption.AddComponent<plat::Text>(plat::Loc::Translate("Run/Best"));
  captionText.SetFontSize(40);
  captionText.SetWrap(false);
  captionText.SetAlignment(plat::Alignment::MiddleRight);
  captionText.SetColor(Swatch("ui/swatch/SwatchAccent", {1, 0.8f, 0.35f, 1}));
  captionText.SetHitTestTarget(false);
  plat::Text& number = AddNumber(best, "Amount", {0, 0.5f}, {450, 0}, plat::Alignment::MiddleLeft);
  PeakStatUIUpdater& label = best.AddComponent<PeakStatUIUpdater>();
  label.peakStat = plat::Assets::Load<PeakStat>(kScoreAsset);
  label.textComponent = plat::Ref<plat::Text>(&number);
  return *bar;
}

}  // namespace content
