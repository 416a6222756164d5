/*
 * Builds the whole WAV image in memory, then writes it in one call. The Put helpers only append,
 * so the order of calls in WriteWav is the file's byte layout.
 */
#include "Wav.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Files.h"

namespace sfxgen {
namespace {

// RIFF is little-endian whatever the machine is.
void Put16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}
void Put32(std::vector<char>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}
// The size 5 admits four-character literals; their closing zero is not copied.
void PutTag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

void WriteWav(const std::filesystem::path& path, std::span<const std::int16_t> samples, int sampleRate) {
  constexpr std::uint16_t kChannels = 1, kBits = 16, kBlockAlign = kChannels * kBits / 8;
  // Checked before the narrowing cast below, so neither dataBytes nor 36 + dataBytes can wrap in
  // 32 bits.
  if (samples.size() > (std::numeric_limits<std::uint32_t>::max() - 36) / kBlockAlign) {
    throw std::runtime_error("sound too long for a WAV file: " + path.string());
  }
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts the bytes after this field: 44 less the first 8, plus the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, kChannels);
  Put32(out, static_cast<std::uint32_t>(sampleRate));
  Put32(out, static_cast<std::uint32_t>(sampleRate) * kBlockAlign);
  Put16(out, kBlockAlign);
  Put16(out, kBits);
  PutTag(out, "data");
  Put32(out, dataBytes);
  // The cast keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF.
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));

  std::string error;
  if (!plat::WriteFileAtomically(path.string(), std::string_view(out.data(), out.size()), &error))
    throw std::runtime_error("cannot write " + error);
}

}  // namespace sfxgen
