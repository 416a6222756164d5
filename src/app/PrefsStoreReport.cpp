/*
 * Reports where preferences are stored, in the dump and, if the folder is in use, in the trace and
 * to the player. The dump provider is registered in either case; the scene listener is added only
 * for a folder in use.
 */
#include "app/PrefsStoreReport.hpp"

#include <memory>

#include "content/Content.hpp"
#include "frame/Dump.hpp"
#include "frame/Trace.hpp"
#include "platform/core/Handle.h"
#include "platform/loc/Loc.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Engine.h"
#include "ui/ErrorOverlay.hpp"
#include "ui/OverlayManager.hpp"

namespace {

const plat::ListenerKey kKey("PrefsStoreReport");

void ShowFolderInUse() {
  OverlayManager* overlays = OverlayManager::script();
  ErrorOverlay* overlay = overlays ? overlays->CreateAndAddOverlay<ErrorOverlay>(true) : nullptr;
  if (!overlay) return;
  // The button may be pressed after the overlay is gone, so the callback holds a Ref and tests it
  // instead of keeping the raw pointer.
  const plat::Ref<ErrorOverlay> self(overlay);
  overlay->ShowError(plat::Loc::Translate("Error/FolderInUse"), plat::Loc::Translate("General/OK"), [self] {
    if (ErrorOverlay* o = self.get()) o->Close();
  });
}

}  // namespace

void InstallPrefsStoreReport(plat::Engine& engine, bool folderInUse) {
  Dump::AddProvider("prefsStore", [](nlohmann::json& out) { out["prefsStore"] = plat::PlayerPrefs::Where(); });
  if (!folderInUse) return;
  struct Said {
    bool traced = false, shown = false;
  };
  // Shared ownership keeps the two flags alive after this function returns, for as long as the
  // listener exists.
  auto said = std::make_shared<Said>();
  engine.OnSceneLoaded().Subscribe(plat::Owner::Process(), kKey, [said](plat::SceneInfo s, plat::LoadMode) {
    if (!said->traced) Trace::Write("PrefsStore", {{"store", plat::PlayerPrefs::Where()}});
    said->traced = true;
    // Overlays live in the active scene, so the message waits for the one the player stays in, and
    // comes once.
    if (s.name != content::kGameScene || said->shown) return;
    said->shown = true;
    ShowFolderInUse();
  });
}
