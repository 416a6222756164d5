/*
 * Keeps what a renderer would be given instead of drawing it. Textures are copied into a map under
 * increasing ids. Draw passes gather in current_ from BeginFrame on, and EndFrame moves them to
 * lastFrame_, replacing the frame presented before.
 */
#include "platform/backend/headless/NullVideo.h"

#include <cstddef>

#include "platform/core/Log.h"

namespace plat {
namespace {

// The buffer must hold exactly four bytes per pixel, so a 2x3 image needs 24. The sign checks come
// first because a negative size would turn into a huge std::size_t, and widening before the
// multiplication avoids int overflow.
bool IsWellFormed(const ImageData& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

}  // namespace

bool NullVideo::Init(const VideoConfig& config) {
  SetDrawableSize(config.width, config.height);
  return true;
}

void NullVideo::SetDrawableSize(int width, int height) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
}

TextureId NullVideo::CreateTexture(const ImageData& image, bool smooth) {
  // Same checks as the GL backend, so a bad image fails headless tests too.
  if (!IsWellFormed(image)) {
    Log::Error("texture not created: image of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
               " with " + std::to_string(image.rgba.size()) + " bytes");
    return 0;
  }
  // Ids start at 1 and are not reused after a destroy, which leaves 0 free to mean failure and
  // keeps an old id from reaching a newer texture.
  const TextureId id = nextId_++;
  textures_[id] = {image, smooth};
  return id;
}

void NullVideo::UpdateTexture(TextureId id, const ImageData& image) {
  auto it = textures_.find(id);
  if (it == textures_.end()) {
    Log::Warning("texture update ignored: unknown texture " + std::to_string(id));
    return;
  }
  if (!IsWellFormed(image)) {
    Log::Error("texture " + std::to_string(id) + " not updated: image of " + std::to_string(image.width) + "x" +
               std::to_string(image.height) + " with " + std::to_string(image.rgba.size()) + " bytes");
    return;
  }
  // Only the pixels and size are replaced; the smooth flag chosen at creation stays.
  it->second.image = image;
}

void NullVideo::DestroyTexture(TextureId id) { textures_.erase(id); }

const ImageData* NullVideo::Texture(TextureId id) const {
  auto it = textures_.find(id);
  // The pointer survives changes to other textures, since map nodes do not move, but dies with
  // this one.
  return it == textures_.end() ? nullptr : &it->second.image;
}

bool NullVideo::IsSmooth(TextureId id) const {
  auto it = textures_.find(id);
  return it != textures_.end() && it->second.smooth;
}

void NullVideo::BeginFrame() {
  current_.clear();
  inFrame_ = true;
}

void NullVideo::Draw(const DrawPass& pass) {
  if (!inFrame_) BeginFrame();  // a draw outside a frame still lands in the next presented one
  current_.push_back(pass);
}

void NullVideo::EndFrame() {
  lastFrame_ = std::move(current_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  current_.clear();
  inFrame_ = false;
  ++framesPresented_;
}

bool NullVideo::SaveScreenshot(const std::string& path) {
  Log::Warning("screenshot '" + path + "' not saved: the headless backend draws no pixels");
  return false;
}

}  // namespace plat
