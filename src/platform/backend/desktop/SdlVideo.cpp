#include "platform/backend/desktop/SdlVideo.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/backend/desktop/GlxRectPresent.h"
#include "platform/backend/desktop/WindowFit.h"
#include "platform/core/Log.h"
#include "platform/render/ImageIO.h"

namespace plat {
namespace {

// One shader pair for every sprite. The version line is chosen at run time; the bodies stay valid
// GLSL ES 3.0 so the same sources serve GLES devices.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat3 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec3 p = uViewProjection * vec3(aPosition, 1.0);
  gl_Position = vec4(p.xy, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

constexpr const char* kFragmentBody = R"(
#ifdef GL_ES
precision mediump float;
#endif
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  // Untextured quads (u below zero) read white, as from a 1x1 white texture, so they join the
  // batch of whatever texture is bound instead of breaking it.
  vec4 texel = texture(uTexture, vUv);
  if (vUv.x < -0.5) texel = vec4(1.0);
  fragColor = texel * vColor;
}
)";

// Interleaved layout of eight floats. The attribute offsets in CreatePipeline and the push_back
// order in Draw both depend on this field order.
struct Vertex {
  float x, y, u, v, r, g, b, a;
};

constexpr int kMaxQuadsPerBatch = 4096;  // 16-bit indices: 4 vertices each stays below 65536

// The sides are checked for being positive before the casts, and the product is taken in size_t so
// large sides do not overflow int. A 2x2 image must hold exactly 16 bytes.
bool IsWellFormed(const ImageData& image) {
  return image.width > 0 && image.height > 0 &&
         image.rgba.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

std::string ImageSize(const ImageData& image) {
  return std::to_string(image.width) + "x" + std::to_string(image.height) + " with " +
         std::to_string(image.rgba.size()) + " bytes";
}

// Returns 0 on failure, after logging the driver's message and deleting the shader, so the caller
// owns something only when the result is non-zero.
GLuint CompileShader(GLenum type, const std::string& source) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    Log::Error(std::string("sprite shader not compiled: ") + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// A rectangle of the frame target in pixels, half-open.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  PixelBox Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  PixelBox Union(const PixelBox& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  bool Near(const PixelBox& o, int gap) const {
    return x0 <= o.x1 + gap && o.x0 <= x1 + gap && y0 <= o.y1 + gap && o.y0 <= y1 + gap;
  }
};

// Where a pass draws in a target of w x h pixels, and its world-to-clip transform.
struct PassView {
  PixelBox viewport;
  float m[9] = {};  // column-major 3x3
  bool drawable = false;
};

PassView ViewOf(const DrawPass& pass, int w, int h) {
  PassView v;
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  const auto edge = [](float f, float size) {
    return std::isfinite(f) ? static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * size)) : 0;
  };
  v.viewport = {edge(pass.viewport[0], W), edge(pass.viewport[1], H), edge(pass.viewport[0] + pass.viewport[2], W),
                edge(pass.viewport[1] + pass.viewport[3], H)};
  if (v.viewport.Empty() || !(pass.halfHeight > 0)) return v;
  // World to clip space: undo the camera's position and rotation, then scale the visible
  // rectangle (half height, aspect from the viewport) to [-1, 1].
  const float aspect =
      static_cast<float>(v.viewport.x1 - v.viewport.x0) / static_cast<float>(v.viewport.y1 - v.viewport.y0);
  const float radians = pass.rotationDeg * 3.14159265358979323846f / 180.0f;
  const float cs = std::cos(radians), sn = std::sin(radians);
  const float sx = 1.0f / (pass.halfHeight * aspect), sy = 1.0f / pass.halfHeight;
  const float a = cs * sx, c = sn * sx, b = -sn * sy, d = cs * sy;
  const float tx = -(a * pass.center.x + c * pass.center.y), ty = -(b * pass.center.x + d * pass.center.y);
  const float m[9] = {a, b, 0, c, d, 0, tx, ty, 1};
  std::copy(m, m + 9, v.m);
  v.drawable = true;
  return v;
}

// The pixels a quad can touch, with a margin for rasterisation and filtering; none when its
// corners are not finite (the caller then redraws everything).
std::optional<PixelBox> QuadBox(const DrawQuad& q, const PassView& v) {
  constexpr int kMargin = 2;
  const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  const float vw = static_cast<float>(v.viewport.x1 - v.viewport.x0);
  const float vh = static_cast<float>(v.viewport.y1 - v.viewport.y0);
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = q.transform.Apply(corners[i]);
    const float cx = v.m[0] * p.x + v.m[3] * p.y + v.m[6], cy = v.m[1] * p.x + v.m[4] * p.y + v.m[7];
    const float px = static_cast<float>(v.viewport.x0) + (cx + 1) * 0.5f * vw;
    const float py = static_cast<float>(v.viewport.y0) + (cy + 1) * 0.5f * vh;
    if (!std::isfinite(px) || !std::isfinite(py)) return std::nullopt;
    minX = i ? std::min(minX, px) : px, maxX = i ? std::max(maxX, px) : px;
    minY = i ? std::min(minY, py) : py, maxY = i ? std::max(maxY, py) : py;
  }
  const auto clampInt = [](float f) { return static_cast<int>(std::clamp(f, -1e6f, 1e6f)); };
  PixelBox b{clampInt(std::floor(minX)) - kMargin, clampInt(std::floor(minY)) - kMargin,
             clampInt(std::ceil(maxX)) + kMargin, clampInt(std::ceil(maxY)) + kMargin};
  return b.Intersect(v.viewport);
}

// Mesa's llvmpipe and softpipe, and its older classic software rasteriser.
bool IsSoftwareRenderer(const std::string& name) {
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer"})
    if (name.find(software) != std::string::npos) return true;
  return false;
}

bool SameBytes(const void* a, const void* b, std::size_t n) { return std::memcmp(a, b, n) == 0; }

bool SameHeader(const DrawPass& a, const DrawPass& b) {
  return SameBytes(&a.center, &b.center, sizeof a.center) && SameBytes(&a.halfHeight, &b.halfHeight, sizeof(float)) &&
         SameBytes(&a.rotationDeg, &b.rotationDeg, sizeof(float)) &&
         SameBytes(&a.background, &b.background, sizeof a.background) && a.clear == b.clear &&
         SameBytes(a.viewport, b.viewport, sizeof a.viewport);
}

}  // namespace

struct SdlVideo::Impl {
  // The size is that of the last upload; Upload compares it with the new image to decide whether
  // the storage can be reused.
  struct GlTexture {
    GLuint name = 0;
    int width = 0, height = 0;
  };

  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::string renderer;

  GLuint program = 0, vao = 0, vbo = 0, ebo = 0, white = 0;
  GLint uViewProjection = -1;
  GLuint fbo = 0, fboColor = 0;  // the offscreen target, when frames are shown by swaps
  int targetWidth = 0, targetHeight = 0;
  GLint maxTextureSize = 0;
  // Frames shown by copying the rectangles that changed. The back buffer is then never swapped, so
  // it keeps the last frame and is drawn into; without, frames are drawn into `fbo` and swapped.
  std::unique_ptr<GlxRectPresent> rectPresent;

  std::unordered_map<TextureId, GlTexture> textures;
  // Ids start at 1 because 0 means failure in CreateTexture and an untextured quad in Draw.
  // Shutdown does not reset the counter, so an id from before a second Init does not come to name
  // a newer texture.
  TextureId nextId = 1;
  std::set<TextureId> warnedUnknown;

  // Pending quads, four vertices each, all using batchTexture. Flush empties the vector but keeps
  // its capacity for the next batch.
  std::vector<Vertex> vertices;
  GLuint batchTexture = 0;

  bool inFrame = false;  // between BeginFrame and EndFrame with something to draw into
  int frameWidth = 0, frameHeight = 0;
  bool presented = false;  // the target holds a presented frame
  int presentedWidth = 0, presentedHeight = 0;
  // Set from SDL's event watch when the window must be shown again (it may run off the main thread).
  std::atomic<bool> exposed{false};
  bool watching = false;
  FrameStats stats, lastStats;

  // A frame's passes are kept until EndFrame, which redraws only where they differ from the
  // passes the target holds (the rest of the target already shows them).
  std::vector<DrawPass> pending;
  std::size_t pendingCount = 0;
  std::vector<DrawPass> held;   // what the target shows
  bool textureUpdated = false;  // a texture changed under its id since the last frame
  bool redrawAll = false;

  ~Impl() { Shutdown(); }

  bool Start(const VideoConfig& config);
  bool CreatePipeline();
  void Shutdown();
  void DrawableSize(int& w, int& h) const;
  bool EnsureTarget(int w, int h);
  void Flush();
  void Upload(GlTexture& t, const ImageData& image, bool respecify);
  void Present(const std::vector<PixelBox>& boxes);
  static int WatchWindow(void* self, SDL_Event* event);
  void DrawPassIn(const DrawPass& pass, const PixelBox& area);
  std::vector<PixelBox> Damage() const;
};

int SdlVideo::Impl::WatchWindow(void* self, SDL_Event* event) {
  auto* s = static_cast<Impl*>(self);
  if (event->type == SDL_WINDOWEVENT && s->window && event->window.windowID == SDL_GetWindowID(s->window)) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        s->exposed = true;
        break;
      default:
        break;
    }
  }
  return 1;
}

bool SdlVideo::Impl::Start(const VideoConfig& config) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("video not started: ") + SDL_GetError());
    return false;
  }
  videoStarted = true;

#ifdef __ANDROID__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  int width = config.width > 0 ? config.width : 540;
  int height = config.height > 0 ? config.height : 960;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  SDL_Rect usable;
  if (config.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    const ScreenRect fitted = FitWindow(width, height, {usable.x, usable.y, usable.w, usable.h});
    if (fitted.width != width || fitted.height != height)
      Log::Info("window " + std::to_string(width) + "x" + std::to_string(height) + " shrunk to " +
                std::to_string(fitted.width) + "x" + std::to_string(fitted.height) + " to fit the display's usable " +
                std::to_string(usable.w) + "x" + std::to_string(usable.h));
    x = fitted.x, y = fitted.y, width = fitted.width, height = fitted.height;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window = SDL_CreateWindow(config.title.c_str(), x, y, width, height, flags);
  if (!window) {
    Log::Error(std::string("window not created: ") + SDL_GetError());
    return false;
  }
  context = SDL_GL_CreateContext(window);
  if (!context) {
    Log::Error(std::string("OpenGL 3.3 context not created: ") + SDL_GetError());
    return false;
  }
  if (epoxy_is_desktop_gl() && epoxy_gl_version() < 33) {
    Log::Error("OpenGL 3.3 context not created: the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
               std::to_string(epoxy_gl_version() % 10));
    return false;
  }
  // Vsync is a wish: drivers that refuse it simply run unsynchronised.
  if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync) SDL_GL_SetSwapInterval(0);

  SDL_AddEventWatch(&Impl::WatchWindow, this);
  watching = true;

  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  renderer = name ? name : "";
  Log::Info("GL renderer: " + renderer);
  // A software rasteriser swaps by copying every pixel of the window on the CPU, so it shows frames
  // that change in places by copying those places. A GPU swaps cheaply and in step with the display.
  if (IsSoftwareRenderer(renderer)) rectPresent = GlxRectPresent::For(window);
  Log::Info(rectPresent ? "frames that change in places are shown by copying those places"
                        : "every frame is shown by a swap of the whole window");
  return CreatePipeline();
}

bool SdlVideo::Impl::CreatePipeline() {
  const std::string version = epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, version + kVertexBody);
  const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, version + kFragmentBody);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    Log::Error(std::string("sprite shader not linked: ") + info);
    return false;
  }
  uViewProjection = glGetUniformLocation(program, "uViewProjection");
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uTexture"), 0);

  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));

  std::vector<GLushort> indices;
  indices.reserve(6 * kMaxQuadsPerBatch);
  for (int q = 0; q < kMaxQuadsPerBatch; ++q) {
    const auto base = static_cast<GLushort>(q * 4);
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(base + i));
  }
  glGenBuffers(1, &ebo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);  // part of the VAO's state
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
               GL_STATIC_DRAW);

  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  GlTexture w;
  ImageData pixel{1, 1, {255, 255, 255, 255}};
  Upload(w, pixel, true);
  white = w.name;

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // mirrored sprites have negative scale
  glEnable(GL_BLEND);
  // Straight alpha for colour; alpha accumulates so the target stays opaque over an opaque clear.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  vertices.reserve(4 * kMaxQuadsPerBatch);
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    Log::Error("sprite batch not set up: GL error " + std::to_string(error));
    return false;
  }
  return true;
}

void SdlVideo::Impl::Shutdown() {
  if (watching) SDL_DelEventWatch(&Impl::WatchWindow, this);
  watching = false;
  rectPresent.reset();
  if (context) {
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.name);
    textures.clear();
    if (white) glDeleteTextures(1, &white);
    if (fboColor) glDeleteTextures(1, &fboColor);
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (ebo) glDeleteBuffers(1, &ebo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (program) glDeleteProgram(program);
    white = fboColor = fbo = ebo = vbo = vao = program = 0;
    SDL_GL_DeleteContext(context);
    context = nullptr;
  }
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoStarted = false;
  presented = inFrame = false;
}

// Gives the size in pixels, which on a high-DPI display can exceed the window size: a 540x960
// window at scale 2 reports 1080x1920. Both values are 0 without a window or while it is
// minimised.
void SdlVideo::Impl::DrawableSize(int& w, int& h) const {
  w = h = 0;
  if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)) return;
  SDL_GL_GetDrawableSize(window, &w, &h);
  w = std::max(w, 0);
  h = std::max(h, 0);
}

bool SdlVideo::Impl::EnsureTarget(int w, int h) {
  if (targetWidth == w && targetHeight == h) return true;
  // The old target's contents are gone with the resize.
  presented = false;
  targetWidth = targetHeight = 0;
  if (rectPresent) {
    // Drivers may look at the window's size only when it is swapped (Mesa's software one does), so
    // one swap lets the back buffer follow the window before it is drawn at the new size.
    SDL_GL_SwapWindow(window);
    rectPresent->Follow();
  } else {
    if (!fbo) glGenFramebuffers(1, &fbo);
    if (!fboColor) glGenTextures(1, &fboColor);
    glBindTexture(GL_TEXTURE_2D, fboColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fboColor, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("frame target of " + std::to_string(w) + "x" + std::to_string(h) + " not usable");
      return false;
    }
  }
  targetWidth = w;
  targetHeight = h;
  return true;
}

// Leaves the texture bound, which CreateTexture relies on to set its filters. Callers check the
// image first; the pixel count is not verified here.
void SdlVideo::Impl::Upload(GlTexture& t, const ImageData& image, bool respecify) {
  if (!t.name) glGenTextures(1, &t.name);
  glBindTexture(GL_TEXTURE_2D, t.name);
  if (respecify || t.width != image.width || t.height != image.height) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  }
  t.width = image.width;
  t.height = image.height;
  // Sampling state belongs to the texture object, so an update leaves the filters chosen by
  // CreateTexture alone. A new texture needs them set because GL's default minifying filter
  // expects mipmaps, and none are uploaded.
  if (respecify) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
}

void SdlVideo::Impl::Flush() {
  if (vertices.empty()) return;
  glBindTexture(GL_TEXTURE_2D, batchTexture);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // Fresh storage of just the bytes this batch uses: the driver need not wait for the previous
  // batch, and nothing beyond the batch is written.
  const std::size_t bytes = vertices.size() * sizeof(Vertex);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices.data(), GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  ++stats.drawCalls;
  stats.vertexBytes += bytes;
  vertices.clear();
}

SdlVideo::SdlVideo() : impl_(std::make_unique<Impl>()) {}
SdlVideo::~SdlVideo() = default;

bool SdlVideo::Init(const VideoConfig& config) {
  // A second Init starts from nothing: textures made earlier are deleted and their ids become
  // unknown.
  impl_->Shutdown();
  if (impl_->Start(config)) return true;
  impl_->Shutdown();
  return false;
}

// Returns 0 on failure after logging the reason. Draw treats 0 as untextured, so a quad given that
// id shows its plain colour.
TextureId SdlVideo::CreateTexture(const ImageData& image, bool smooth) {
  if (!impl_->context) {
    Log::Error("texture not created: no video");
    return 0;
  }
  if (!IsWellFormed(image)) {
    Log::Error("texture not created: image of " + ImageSize(image));
    return 0;
  }
  if (image.width > impl_->maxTextureSize || image.height > impl_->maxTextureSize) {
    Log::Error("texture not created: " + std::to_string(image.width) + "x" + std::to_string(image.height) +
               " is above the driver's limit of " + std::to_string(impl_->maxTextureSize));
    return 0;
  }
  Impl::GlTexture t;
  impl_->Upload(t, image, true);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  const TextureId id = impl_->nextId++;
  impl_->textures[id] = t;
  return id;
}

void SdlVideo::UpdateTexture(TextureId id, const ImageData& image) {
  auto it = impl_->textures.find(id);
  if (it == impl_->textures.end()) {
    Log::Warning("texture update ignored: unknown texture " + std::to_string(id));
    return;
  }
  if (!IsWellFormed(image) || image.width > impl_->maxTextureSize || image.height > impl_->maxTextureSize) {
    Log::Error("texture " + std::to_string(id) + " not updated: image of " + ImageSize(image));
    return;
  }
  impl_->Upload(it->second, image, false);
  impl_->textureUpdated = true;
}

void SdlVideo::DestroyTexture(TextureId id) {
  auto it = impl_->textures.find(id);
  if (it == impl_->textures.end()) return;
  glDeleteTextures(1, &it->second.name);
  impl_->textures.erase(it);
  impl_->textureUpdated = true;  // quads still naming it are no longer drawn
}

int SdlVideo::DrawableWidth() const {
  int w, h;
  impl_->DrawableSize(w, h);
  return w;
}

int SdlVideo::DrawableHeight() const {
  int w, h;
  impl_->DrawableSize(w, h);
  return h;
}

void SdlVideo::BeginFrame() {
  Impl& s = *impl_;
  s.inFrame = false;
  if (!s.context) return;
  s.DrawableSize(s.frameWidth, s.frameHeight);
  if (s.frameWidth <= 0 || s.frameHeight <= 0) return;  // minimised: nothing to draw into
  if (!s.EnsureTarget(s.frameWidth, s.frameHeight)) return;
  s.inFrame = true;
  s.pendingCount = 0;
  s.stats = {};
}

void SdlVideo::Draw(const DrawPass& pass) {
  Impl& s = *impl_;
  if (!s.inFrame) return;
  if (s.pending.size() <= s.pendingCount) s.pending.emplace_back();
  DrawPass& kept = s.pending[s.pendingCount++];
  kept.center = pass.center;
  kept.halfHeight = pass.halfHeight;
  kept.rotationDeg = pass.rotationDeg;
  kept.background = pass.background;
  kept.clear = pass.clear;
  std::copy(pass.viewport, pass.viewport + 4, kept.viewport);
  kept.quads.assign(pass.quads.begin(), pass.quads.end());
}

// Draws one pass, touching only the pixels of `area` (the scissor is on).
void SdlVideo::Impl::DrawPassIn(const DrawPass& pass, const PixelBox& area) {
  const PassView view = ViewOf(pass, frameWidth, frameHeight);
  const PixelBox& vp = view.viewport;
  const PixelBox target = vp.Intersect(area);
  if (target.Empty()) return;
  glViewport(vp.x0, vp.y0, vp.x1 - vp.x0, vp.y1 - vp.y0);
  glScissor(target.x0, target.y0, target.x1 - target.x0, target.y1 - target.y0);
  if (pass.clear) {
    glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (pass.quads.empty() || !view.drawable) return;
  glUseProgram(program);
  glUniformMatrix3fv(uViewProjection, 1, GL_FALSE, view.m);
  glBindVertexArray(vao);
  glActiveTexture(GL_TEXTURE0);

  vertices.clear();
  batchTexture = white;
  const bool everywhere = !target.Intersect(vp).Empty() && target.Area() == vp.Area();
  for (const DrawQuad& q : pass.quads) {
    // A quad that cannot touch the area adds nothing there.
    if (!everywhere)
      if (const std::optional<PixelBox> box = QuadBox(q, view); box && box->Intersect(target).Empty()) continue;
    const bool untextured = q.texture == 0;
    if (!untextured) {
      auto it = textures.find(q.texture);
      if (it == textures.end()) {
        if (warnedUnknown.insert(q.texture).second)
          Log::Warning("quads with unknown texture " + std::to_string(q.texture) + " are not drawn");
        continue;
      }
      if (it->second.name != batchTexture) {
        Flush();
        batchTexture = it->second.name;
      }
    }
    if (vertices.size() >= 4u * kMaxQuadsPerBatch) Flush();
    // Unit quad corners counter-clockwise from bottom-left; v runs down the image.
    const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    constexpr float kNoTexture = -1;  // the shader's mark for "untextured"
    const float us[4] = {q.u0, q.u1, q.u1, q.u0};
    const float vs[4] = {q.v1, q.v1, q.v0, q.v0};
    for (int i = 0; i < 4; ++i) {
      const Vec2 p = q.transform.Apply(corners[i]);
      vertices.push_back({p.x, p.y, untextured ? kNoTexture : us[i], untextured ? kNoTexture : vs[i], q.color.r,
                          q.color.g, q.color.b, q.color.a});
    }
  }
  Flush();
}

// Where this frame's passes differ from the ones the target holds, as a few boxes; the whole frame
// when the difference is not local (a camera moved, the target is new, a texture changed).
std::vector<PixelBox> SdlVideo::Impl::Damage() const {
  const PixelBox whole{0, 0, frameWidth, frameHeight};
  if (!presented || presentedWidth != frameWidth || presentedHeight != frameHeight || textureUpdated || redrawAll ||
      held.size() != pendingCount)
    return {whole};
  std::vector<PixelBox> boxes;
  bool everything = false;
  const auto add = [&](const DrawQuad& q, const PassView& view) {
    if (!view.drawable) return;  // such a pass draws no quads, before or now
    const std::optional<PixelBox> b = QuadBox(q, view);
    if (!b) everything = true;
    if (b && !b->Empty()) boxes.push_back(*b);
  };
  for (std::size_t p = 0; p < pendingCount && !everything; ++p) {
    const DrawPass& was = held[p];
    const DrawPass& now = pending[p];
    if (!SameHeader(was, now)) return {whole};
    const PassView view = ViewOf(now, frameWidth, frameHeight);
    const std::vector<DrawQuad>& a = was.quads;
    const std::vector<DrawQuad>& b = now.quads;
    // Quads kept in the same order draw the same pixels; every other quad, gone or new, damages
    // its box. Pixels outside those boxes see the same quads in the same order.
    std::size_t lo = 0;
    while (lo < a.size() && lo < b.size() && SameBytes(&a[lo], &b[lo], sizeof(DrawQuad))) ++lo;
    std::size_t ha = a.size(), hb = b.size();
    while (ha > lo && hb > lo && SameBytes(&a[ha - 1], &b[hb - 1], sizeof(DrawQuad))) --ha, --hb;
    std::vector<bool> kept(ha - lo, false);
    std::size_t next = lo;  // old quads before this are past the last match
    for (std::size_t j = lo; j < hb; ++j) {
      std::size_t i = next;
      while (i < ha && !SameBytes(&a[i], &b[j], sizeof(DrawQuad))) ++i;
      if (i < ha) {
        kept[i - lo] = true;
        next = i + 1;
      } else {
        add(b[j], view);
      }
    }
    for (std::size_t i = lo; i < ha; ++i)
      if (!kept[i - lo]) add(a[i], view);
  }
  if (everything) return {whole};
  // Merged boxes, not too many: each redraws the quads that touch it (a draw call or more) and is
  // copied to the window on its own, so two boxes become one while that redraws few more pixels.
  constexpr int kGap = 8;
  constexpr long long kBoxCost = 128 * 128;
  constexpr std::size_t kMaxBoxes = 64;
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < boxes.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        if (boxes[i].Near(boxes[j], kGap)) {
          boxes[i] = boxes[i].Union(boxes[j]);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
  // Then the pairs whose union adds the fewest pixels, while that is cheaper than a box.
  while (boxes.size() > 1) {
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        if (const long long extra = boxes[i].Union(boxes[j]).Area() - boxes[i].Area() - boxes[j].Area();
            best < 0 || extra < best)
          best = extra, bi = i, bj = j;
    if (best > kBoxCost && boxes.size() <= kMaxBoxes) break;
    boxes[bi] = boxes[bi].Union(boxes[bj]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  long long area = 0;
  for (PixelBox& b : boxes) area += (b = b.Intersect(whole)).Area();
  if (area * 2 > whole.Area()) return {whole};
  std::erase_if(boxes, [](const PixelBox& b) { return b.Empty(); });
  return boxes;
}

// Shows the frame. Drawn into the back buffer, it is shown by copying `boxes` (none: all of it)
// to the window, which keeps showing the rest; drawn into the offscreen target, by a blit and a
// swap of the whole window.
void SdlVideo::Impl::Present(const std::vector<PixelBox>& boxes) {
  const PixelBox whole{0, 0, presentedWidth, presentedHeight};
  if (rectPresent) {
    for (const PixelBox& b : boxes.empty() ? std::vector<PixelBox>{whole} : boxes)
      rectPresent->Copy(b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, whole.x1, whole.y1, 0, 0, whole.x1, whole.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(window);
}

void SdlVideo::EndFrame() {
  Impl& s = *impl_;
  if (!s.inFrame) return;
  s.inFrame = false;
  const std::vector<PixelBox> damage = s.Damage();
  glBindFramebuffer(GL_FRAMEBUFFER, s.rectPresent ? 0 : s.fbo);
  glEnable(GL_SCISSOR_TEST);
  for (const PixelBox& area : damage) {
    // Whatever no camera covers is black, never an older frame's leftovers.
    glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (std::size_t p = 0; p < s.pendingCount; ++p) s.DrawPassIn(s.pending[p], area);
  }
  glDisable(GL_SCISSOR_TEST);
  s.stats.redrawnPixels = 0;
  for (const PixelBox& area : damage) s.stats.redrawnPixels += static_cast<std::size_t>(area.Area());
  s.stats.redrawnBoxes = static_cast<int>(damage.size());
  // The passes now in the target; the older ones become the next frame's storage.
  s.pending.resize(std::max(s.pending.size(), s.pendingCount));
  s.held.resize(s.pendingCount);
  for (std::size_t p = 0; p < s.pendingCount; ++p) std::swap(s.held[p], s.pending[p]);
  s.textureUpdated = s.redrawAll = false;
  s.presented = true;
  s.presentedWidth = s.frameWidth;
  s.presentedHeight = s.frameHeight;
  s.lastStats = s.stats;
  s.exposed = false;  // the present below shows the new frame anyway
  s.Present(damage);
}

bool SdlVideo::RepeatLastFrame() {
  Impl& s = *impl_;
  if (!s.context || !s.presented || s.inFrame) return false;
  int w, h;
  s.DrawableSize(w, h);
  if (w != s.presentedWidth || h != s.presentedHeight) return false;
  if (s.exposed.exchange(false)) s.Present({});
  return true;
}

double SdlVideo::RefreshRate() const {
  constexpr double kFallback = 60;
  if (!impl_->window) return 0;
  // Nothing is shown: the loop only has to hear the window come back.
  if (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return kHiddenRate;
  const int display = SDL_GetWindowDisplayIndex(impl_->window);
  SDL_DisplayMode mode;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return kFallback;
  return mode.refresh_rate;
}

std::optional<WindowInfo> SdlVideo::Window() const {
  SDL_Window* window = impl_->window;
  if (!window) return std::nullopt;
  WindowInfo info;
  SDL_GetWindowSize(window, &info.width, &info.height);
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) == 0)
    info.usableBounds = {usable.x, usable.y, usable.w, usable.h};
  const Uint32 flags = SDL_GetWindowFlags(window);
  info.focused = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
  info.minimized = (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  info.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  return info;
}

SdlVideo::FrameStats SdlVideo::LastFrameStats() const { return impl_->lastStats; }

void SdlVideo::RedrawAll() { impl_->redrawAll = true; }

std::optional<ImageData> SdlVideo::ReadLastFrame() const {
  const Impl& s = *impl_;
  if (!s.context || !s.presented) return std::nullopt;
  ImageData image;
  image.width = s.presentedWidth;
  image.height = s.presentedHeight;
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(image.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.rectPresent ? 0 : s.fbo);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows start at the bottom, pictures at the top; the screen itself is opaque.
  image.rgba.resize(bottomUp.size());
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                bottomUp.data() + row * static_cast<std::size_t>(image.height - 1 - y), row);
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool SdlVideo::SaveScreenshot(const std::string& path) {
  const std::optional<ImageData> frame = ReadLastFrame();
  if (!frame) {
    Log::Error("screenshot '" + path + "' not saved: no frame has been presented");
    return false;
  }
  return SavePng(path, *frame);
}

void SdlVideo::SetFullscreen(bool on) {
  if (!impl_->window) return;
  // The desktop variant keeps the display's resolution and resizes the window. The next BeginFrame
  // reads the new drawable size and rebuilds the target.
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning(std::string("fullscreen not changed: ") + SDL_GetError());
}

bool SdlVideo::IsFullscreen() const {
  // SDL's desktop fullscreen mask includes the plain fullscreen bit, so the test holds for either
  // mode.
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::string SdlVideo::RendererName() const { return impl_->renderer; }

}  // namespace plat
