#pragma once
// An input script played in a real window: the keys, pointers and clicks come from the script, while
// the window's own events are still read, so closing the window (or SIGTERM, which SDL turns into a
// quit) ends the run, and losing focus or minimising it pauses a live run, as in a played one.
#include <memory>

#include "platform/backend/desktop/SdlInput.h"
#include "platform/backend/headless/InputScriptInput.h"

class WindowedScriptInput final : public plat::IInputSource {
 public:
  explicit WindowedScriptInput(std::unique_ptr<plat::ScriptedInput> script) : script_(std::move(script)) {}

  void Poll(std::uint64_t frame, const plat::InputSnapshot& previous, plat::InputSnapshot& out) override;
  float ReportedDpi() const override { return script_->ReportedDpi(); }

 private:
  std::unique_ptr<plat::ScriptedInput> script_;
  plat::SdlInput window_;
  plat::InputSnapshot windowPrevious_;
};
