/*
 * Attaches listeners that write trace lines as things happen, and providers that fill the JSON
 * dump with the state at the moment it is taken. InstallTraceAndDumpHooks is the entry point; the
 * helpers above it each look up their live objects afresh and write under their own keys, so they
 * keep nothing between dumps. Where a manager, system or window is absent, a helper still writes
 * its key, with null or an empty list, so a script can tell "nothing there" from "not reported".
 */
#include "app/TraceAndDumpHooks.hpp"

#include <optional>
#include <string>
#include <vector>

#include "app/InterfaceDump.hpp"
#include "frame/Dump.hpp"
#include "frame/Trace.hpp"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprites.h"
#include "platform/render/Video.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "presentation/SoundManager.hpp"
#include "snake/SnakeTailLink.hpp"
#include "snake/SnakeTailManager.hpp"
#include "ui/OverlayManager.hpp"

namespace {

// Keeps x and y only; the depth is dropped.
nlohmann::json Point(plat::Vec3 p) { return nlohmann::json::array({p.x, p.y}); }

// The group's name, or null for a source that plays straight to the output.
nlohmann::json GroupName(const plat::MixerGroupRef& group) {
  // The empty reference is tested first because the next test goes through its mixer. The index
  // must be below the count: with 3 groups, 0 to 2 give a name and 3 gives null.
  if (!group || group.index() >= group.mixer()->GroupCount()) return nullptr;
  return group.mixer()->Group(group.index()).name;
}

// The orthographic size and width are half extents, so viewSize doubles them: a size of 5 and a
// width of 8 give {16, 10}.
nlohmann::json CameraJson(const plat::Camera& c) {
  return {{"name", c.object().name()},
          {"main", c.isMain()},
          {"position", Point(c.transform().position())},
          {"orthographicSize", c.orthographicSize()},
          {"viewSize", {2 * c.orthographicWidth(), 2 * c.orthographicSize()}}};
}

void DumpCameras(nlohmann::json& out) {
  nlohmann::json cameras = nlohmann::json::array();
  for (const plat::Camera* c : plat::Camera::AllByDepth()) cameras.push_back(CameraJson(*c));
  out["cameras"] = cameras;
  const plat::Camera* main = plat::Camera::Main();
  // The main camera is looked up separately from the list, and no main camera gives an explicit
  // null.
  out["camera"] = main ? CameraJson(*main) : nlohmann::json();
}

void DumpTail(nlohmann::json& out) {
  nlohmann::json links = nlohmann::json::array();
  // Null links are skipped, so the list can be shorter than the tail's own, and a position's index
  // here need not be its segment's index.
  if (const SnakeTailManager* tail = plat::FindFirst<SnakeTailManager>())
    for (const SnakeTailLink* link : tail->GetTailSegments())
      if (link) links.push_back(Point(link->transform().position()));
  out["tailPositions"] = links;
}

void DumpOverlays(nlohmann::json& out) {
  nlohmann::json open = nlohmann::json::array(), queued = nlohmann::json::array();
  // Either test failing leaves both arrays empty, and the key is still written below.
  if (OverlayManager::HasInstance())
    if (OverlayManager* overlays = OverlayManager::script()) {
      for (const Overlay* o : overlays->VisibleOverlays())
        open.push_back({{"kind", o->Kind()},
                        {"class", o->TypeName()},
                        {"order", o->SortingOrder()},
                        {"open", o->IsOpen()},
                        {"closing", o->IsClosing()}});
      for (const Overlay* o : overlays->QueuedOverlays()) queued.push_back(o->Kind());
    }
  out["overlays"] = {{"open", open}, {"queued", queued}};
}

void DumpAudio(nlohmann::json& out) {
  nlohmann::json audio = {{"outputVolume", plat::AudioSystem::OutputVolume()},
                          {"outputMuted", plat::AudioSystem::OutputMuted()}};
  nlohmann::json parameters = nlohmann::json::object();
  if (SoundManager::HasInstance())
    if (const SoundManager* sounds = SoundManager::script(); sounds && sounds->audioMixer)
      for (const std::string& name : sounds->audioMixer->ExposedParameters()) {
        // The zero is only a place for GetFloat to write to. A parameter it cannot read is left
        // out, so a 0 in the dump is a real reading.
        float value = 0;
        if (sounds->audioMixer->GetFloat(name, &value)) parameters[name] = value;
      }
  audio["parameters"] = parameters;
  nlohmann::json sources = nlohmann::json::array();
  // A source without a clip is still listed, with an empty clip name.
  if (const plat::AudioSystem* system = plat::AudioSystem::Current())
    for (const plat::AudioSource* s : system->SoundingSources())
      sources.push_back({{"clip", s->clip() ? s->clip()->name() : std::string()},
                         {"group", GroupName(s->outputGroup())},
                         {"source", s->object().name()},
                         {"volume", s->volume()},
                         {"pitch", s->pitch()},
                         {"time", s->time()},
                         {"loop", s->loop()},
                         {"paused", s->isPaused()}});
  audio["sources"] = sources;
  out["audio"] = audio;
}

void DumpWindow(nlohmann::json& out, plat::Engine& engine) {
  // An engine without video and a video without a window end in the same empty value, so both are
  // dumped as null.
  const std::optional<plat::WindowInfo> w = engine.video() ? engine.video()->Window() : std::nullopt;
  if (!w) {
    out["window"] = nullptr;
    return;
  }
  const plat::ScreenRect& u = w->usableBounds;
  out["window"] = {{"size", {w->width, w->height}},
                   {"usableBounds", {u.x, u.y, u.width, u.height}},
                   {"focused", w->focused},
                   {"minimized", w->minimized},
                   {"maximized", w->maximized}};
}

}  // namespace

void InstallTraceAndDumpHooks(plat::Engine& engine) {
  engine.OnSceneLoaded().Subscribe(plat::Owner::Process(), plat::ListenerKey("trace"),
                                   [](plat::SceneInfo s, plat::LoadMode) {
                                     Trace::Write("SceneLoaded", {{"scene", s.name}});
                                   });
  // The listener goes on the audio system that exists during this call; with none, no SoundStarted
  // line is written through this hook.
  if (plat::AudioSystem* audio = plat::AudioSystem::Of(engine))
    audio->OnSoundStarted().Subscribe(plat::Owner::Process(), plat::ListenerKey("trace"),
                                      [](const plat::AudioSource& s) {
                                        Trace::Write("SoundStarted", {{"clip", s.clip()->name()},
                                                                      {"group", GroupName(s.outputGroup())},
                                                                      {"pitch", s.pitch()},
                                                                      {"volume", s.volume()},
                                                                      {"source", s.object().name()}});
                                      });
  // Right after the frame's input, so the pause a change causes follows it in the trace.
  engine.AddPhaseHook(plat::Engine::Phase::WebPoll, 0, [&engine] {
    // One line is written per change, in the order the input holds them, so two changes in a frame
    // give two lines.
    for (const plat::WindowChange change : engine.input().windowChanges)
      Trace::Write("WindowFocus", {{"change", std::string(plat::WindowChangeName(change))}});
  });
  // This lambda and the phase hook above hold the engine by reference, so the engine must outlive
  // them. The other providers need no capture because they find their objects through static
  // lookups.
  Dump::AddProvider("window", [&engine](nlohmann::json& out) { DumpWindow(out, engine); });
  Dump::AddProvider("cameras", DumpCameras);
  Dump::AddProvider("tailPositions", DumpTail);
  Dump::AddProvider("overlays", DumpOverlays);
  Dump::AddProvider("audio", DumpAudio);
  InstallInterfaceDump();
  // The list is fetched when the dump is made, not when the provider is added.
  Dump::AddProvider("placeholderSprites",
                    [](nlohmann::json& out) { out["placeholderSprites"] = plat::Sprites::Placeholders(); });
}
