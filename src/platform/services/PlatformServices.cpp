#include <atomic>

#include "platform/services/IPlatformServices.h"

namespace plat {
namespace {

// Any thread may decode (sound clips load under their own lock); installing is rare.
std::atomic<IPlatformServices*> g_installed{nullptr};

}  // namespace

IPlatformServices& PlatformServices() {
  if (IPlatformServices* s = g_installed.load()) return *s;
  return BuildPlatformServices();
}

IPlatformServices* InstallPlatformServices(IPlatformServices* services) { return g_installed.exchange(services); }

}  // namespace plat
