#pragma once
// Text drawn with SDL2_ttf over the fonts fontconfig finds. Several rasterizers may live at once: SDL2_ttf
// starts with the first and stops after the last.
#include <memory>

#include "platform/render/TextRasterizer.h"

namespace plat {

class SdlTextRasterizer final : public ITextRasterizer {
 public:
  SdlTextRasterizer();
  ~SdlTextRasterizer() override;
  SdlTextRasterizer(const SdlTextRasterizer&) = delete;
  SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

  bool IsAvailable() const override;
  std::optional<ImageData> Render(std::string_view text, const TextStyle& style) override;
  TextExtent Measure(std::string_view text, const TextStyle& style) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
