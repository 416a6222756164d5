#pragma once
#include <cstdint>
#include <filesystem>
#include <span>

namespace sfxgen {

// A canonical 44-byte-header RIFF/WAVE file: PCM, 16-bit, mono. Throws when the file cannot be written.
void WriteWav(const std::filesystem::path& path, std::span<const std::int16_t> samples, int sampleRate);

}  // namespace sfxgen
