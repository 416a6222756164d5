#pragma once
// What the runner says about the preference store: the dump's "prefsStore" (where values go: "file
// <path>", or "in memory (...)" with the reason), and, when another copy of the game holds the data
// folder, a "PrefsStore" trace line at the first scene and a message to the player in the game scene
// (the error overlay) that this copy stores nothing.
namespace plat {
class Engine;
}

void InstallPrefsStoreReport(plat::Engine& engine, bool folderInUse);
