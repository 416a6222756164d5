/*
 * Answers a conflict with the server's text unchanged, without reading the local side.
 */
#include "services/cloudprefs/SyncValueInt_UseServer.hpp"

namespace Quillfen::CloudPlayerPrefs {

std::string SyncValueInt_UseServer::GetResolvedValue(const ConflictData& conflict) { return conflict.serverValue; }

}  // namespace Quillfen::CloudPlayerPrefs
