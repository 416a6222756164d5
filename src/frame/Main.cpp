#include "frame/Main.hpp"

#include "frame/FirstSession.hpp"
#include "platform/core/Log.h"

void Main::OnCreate() {
  FirstSession::Init();
  // Advertising and the game-store SDK are initialised here once they exist: first
  // Advertisements::Initialize(), then GameStoreSdk::Initialize() (not awaited).
}

void Main::ProcessAuthentication(bool status) {
  plat::Log::Info(std::string("ProcessAuthentication: ") + (status ? "True" : "False"));
}
