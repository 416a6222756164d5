#pragma once
// Output files that are never left half written: the text goes to a temporary file beside the
// target, which is flushed and then renamed over it, so a crash leaves the old file or the new one.
#include <string>
#include <string_view>

namespace plat {

// False, with `error` saying why (the path and the system's reason), when the file cannot be written.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// The temporary name beside `path` that WriteFileAtomically writes first (for writers that need a
// path of their own, such as an image encoder), and the rename that finishes such a write.
std::string TemporaryPathFor(const std::string& path);
bool ReplaceWithTemporary(const std::string& temporary, const std::string& path, std::string* error = nullptr);

// Whether a file can be created or replaced at `path` (its folder exists and takes new files):
// checked before a run so that an output refused at the end does not waste the run.
bool CanWriteFile(const std::string& path, std::string* error = nullptr);

}  // namespace plat
