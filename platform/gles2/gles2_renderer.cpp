#include "platform/gles2/gles2_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/log.h"

namespace cb::gles2 {

namespace {

static_assert(sizeof(Vertex) == 20, "the vertex buffer takes draw-list vertices as they are");
static_assert(offsetof(Vertex, x) == 0 && offsetof(Vertex, u) == 8 && offsetof(Vertex, color) == 16,
              "vertex layout");

constexpr GLsizei kStride = sizeof(Vertex);
constexpr uint32_t kMaxQuadsPerDraw = BatchPlan::kMaxQuadsPerDraw;  // 16-bit indices
// linkProgram binds these slots in both programs, so one set of attribute pointers stays valid
// when setProgram switches between them.
constexpr GLuint kPositionAttrib = 0;
constexpr GLuint kTexCoordAttrib = 1;
constexpr GLuint kColorAttrib = 2;

// Positions arrive in pixels; beginPass sets u_projection to the scale (xy) and offset (zw). The
// vertex colour arrives straight and is premultiplied here to match the texels.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_color = vec4(a_color.rgb * a_color.a, a_color.a);
}
)";

const char* const kSpriteFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// A discarded fragment never reaches the stencil operation, so only texels with an alpha above the
// threshold raise the mask level.
const char* const kMaskFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform float u_threshold;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  vec4 texel = texture2D(u_texture, v_texCoord);
  if (texel.a <= u_threshold) discard;
  gl_FragColor = texel * v_color;
}
)";

GLuint compileShader(GLenum type, const char* source, std::string& error) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[512] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    error = std::string("shader does not compile: ") + info;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint linkProgram(const char* fragmentSource, std::string& error) {
  GLuint vs = compileShader(GL_VERTEX_SHADER, kVertexShader, error);
  if (!vs) return 0;
  GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Attribute locations take effect only at the next link, so they must be set before
  // glLinkProgram.
  glBindAttribLocation(program, kPositionAttrib, "a_position");
  glBindAttribLocation(program, kTexCoordAttrib, "a_texCoord");
  glBindAttribLocation(program, kColorAttrib, "a_color");
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[512] = {};
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    error = std::string("shader program does not link: ") + info;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Acts on the texture bound at the time. ES 2 samples a texture whose sides are not powers of two
// as black unless it clamps to the edge and filters without mipmaps.
void setTextureParameters() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Drops errors left by earlier calls (a bounded number: a lost context keeps reporting one).
void clearGlErrors() {
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

// Rectangles that do not meet get a size of 0, not a negative one: spans 0 to 10 and 20 to 30 give
// x0 = 20, x1 = 10 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.getMinX(), b.getMinX());
  float y0 = std::max(a.getMinY(), b.getMinY());
  float x1 = std::min(a.getMaxX(), b.getMaxX());
  float y1 = std::min(a.getMaxY(), b.getMaxY());
  return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

}  // namespace

Gles2Renderer::Gles2Renderer() {
  ready_ = makeSharedObjects();
}

// Runs at construction and again after a context loss. indexQuads_ goes back to 0 because the new
// index buffer is empty; with the old count ensureIndexCapacity would return without filling it.
bool Gles2Renderer::makeSharedObjects() {
  if (!buildPrograms()) {
    cb::log("renderer: %s", error_.c_str());
    return false;
  }
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glGenBuffers(1, &quadBuffer_);
  indexQuads_ = 0;
  ensureIndexCapacity(1024);

  // Batches without a picture sample this opaque white texel, so the sprite shader gives their
  // vertex colour unchanged.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  setTextureParameters();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

// Ids, sizes and picture copies are kept, so callers' ids stay good and textures may still be
// created or destroyed until restoreContext.
void Gles2Renderer::loseContext() {
  if (lost_) return;
  lost_ = true;
  // Every GL name is dead with the context; none is deleted.
  for (auto& [id, info] : textures_) info.glTexture = info.framebuffer = info.stencilBuffer = 0;
  spriteProgram_ = maskProgram_ = 0;
  vertexBuffer_ = indexBuffer_ = quadBuffer_ = whiteTexture_ = 0;
  indexQuads_ = 0;
  boundProgram_ = boundTexture_ = 0;
  boundBlend_ = BlendFunc{0, 0};
  attribBase_ = -1;
  passes_.clear();
}

// Needs the new context to be current. Pictures come back from their copies; a target's content is
// gone, so it has to be drawn again.
bool Gles2Renderer::restoreContext() {
  if (!lost_) return ready_;
  lost_ = false;
  error_.clear();
  ready_ = makeSharedObjects();
  if (!ready_) return false;
  size_t pictures = 0, empty = 0, targets = 0;
  for (auto& [id, info] : textures_) {
    if (info.target) {
      makeTargetObjects(info);
      ++targets;
    } else {
      uploadPicture(info, info.copy.empty() ? nullptr : info.copy.data());
      ++(info.copy.empty() ? empty : pictures);
    }
  }
  cb::log(
      "renderer: the GL context is back: %zu pictures uploaded again, %zu render targets "
      "made again (empty), %zu pictures without a copy left transparent",
      pictures, targets, empty);
  return true;
}

Gles2Renderer::~Gles2Renderer() {
  for (auto& [id, info] : textures_) {
    if (info.framebuffer) glDeleteFramebuffers(1, &info.framebuffer);
    if (info.stencilBuffer) glDeleteRenderbuffers(1, &info.stencilBuffer);
    glDeleteTextures(1, &info.glTexture);
  }
  if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (quadBuffer_) glDeleteBuffers(1, &quadBuffer_);
  if (spriteProgram_) glDeleteProgram(spriteProgram_);
  if (maskProgram_) glDeleteProgram(maskProgram_);
}

// The samplers are set to texture unit 0, the one render makes active. Uniforms belong to a
// program, so each must be in use while its own are set.
bool Gles2Renderer::buildPrograms() {
  spriteProgram_ = linkProgram(kSpriteFragmentShader, error_);
  if (!spriteProgram_) return false;
  maskProgram_ = linkProgram(kMaskFragmentShader, error_);
  if (!maskProgram_) return false;
  spriteProjection_ = glGetUniformLocation(spriteProgram_, "u_projection");
  maskProjection_ = glGetUniformLocation(maskProgram_, "u_projection");
  maskThreshold_ = glGetUniformLocation(maskProgram_, "u_threshold");
  glUseProgram(spriteProgram_);
  glUniform1i(glGetUniformLocation(spriteProgram_, "u_texture"), 0);
  glUseProgram(maskProgram_);
  glUniform1i(glGetUniformLocation(maskProgram_, "u_texture"), 0);
  glUseProgram(0);
  return true;
}

BlendFunc Gles2Renderer::mapBlend(BlendFunc b) {
  // Our colours are premultiplied, so "source times its alpha" is already done.
  if (b.src == GL_SRC_ALPHA) b.src = GL_ONE;
  return b;
}

// ------------------------------------------------------------------------------------ textures

TextureId Gles2Renderer::createTexture(const Image& image) {
  if (!ready_ && !lost_) return 0;
  int w = image.width, h = image.height;
  // Decoded pictures come premultiplied and go up from the decoder's buffer as they are; pictures
  // made in code (text, tests) are straight and are premultiplied into a copy.
  const uint8_t* upload = image.pixels.data();
  std::vector<uint8_t> pixels;
  if (w <= 0 || h <= 0) {
    w = h = 1;
    pixels.assign(4, 0);
    upload = pixels.data();
  } else if (image.pixels.size() != image.expectedBytes()) {
    // Size only (or a short buffer): a transparent picture of the right size.
    pixels.assign(size_t(w) * size_t(h) * 4, 0);
    upload = pixels.data();
  } else if (!image.premultiplied) {
    pixels.assign(image.pixels.begin(), image.pixels.end());
    for (size_t i = 0; i < pixels.size(); i += 4) {
      unsigned a = pixels[i + 3];
      if (a == 255) continue;
      pixels[i + 0] = uint8_t((pixels[i + 0] * a + 127) / 255);
      pixels[i + 1] = uint8_t((pixels[i + 1] * a + 127) / 255);
      pixels[i + 2] = uint8_t((pixels[i + 2] * a + 127) / 255);
    }
    upload = pixels.data();
  }
  GLint maxSize = 0;
  if (!lost_) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (maxSize > 0 && (w > maxSize || h > maxSize)) {
    cb::log("renderer: a %dx%d picture is larger than the GPU allows (%d); it is left empty", w, h,
            int(maxSize));
    w = h = 1;
    pixels.assign(4, 0);
    upload = pixels.data();
  }

  TextureInfo info;
  info.width = w;
  info.height = h;
  if (keepPictures_) info.copy.assign(upload, upload + size_t(w) * size_t(h) * 4);
  // A big picture with empty parts is drawn as the pieces that show (a picture of its real size
  // only: not one left empty or transparent for want of pixels).
  const bool realPixels = w == image.width && h == image.height &&
                          image.pixels.size() == image.expectedBytes();
  if (trimPictures_ && realPixels && !image.opaque) info.tiles = VisibleTiles::of(upload, w, h);
  if (!lost_) uploadPicture(info, upload);
  TextureId id = nextId_++;
  textures_[id] = std::move(info);
  return id;
}

// Overwrites info.glTexture without deleting it, so the entry must hold no live name. Null pixels
// mean a transparent picture.
void Gles2Renderer::uploadPicture(TextureInfo& info, const uint8_t* pixels) {
  std::vector<uint8_t> clear;
  if (!pixels) {
    clear.assign(size_t(info.width) * size_t(info.height) * 4, 0);
    pixels = clear.data();
  }
  glGenTextures(1, &info.glTexture);
  glBindTexture(GL_TEXTURE_2D, info.glTexture);
  setTextureParameters();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, info.width, info.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  // The binds above went past bindTexture, so the cache is told that nothing is bound.
  boundTexture_ = 0;
}

TextureId Gles2Renderer::createRenderTarget(int width, int height) {
  if (!ready_ && !lost_) return 0;
  TextureInfo info;
  info.width = std::max(1, width);
  info.height = std::max(1, height);
  info.target = true;
  if (!lost_) makeTargetObjects(info);
  TextureId id = nextId_++;
  textures_[id] = std::move(info);
  return id;
}

void Gles2Renderer::makeTargetObjects(TextureInfo& info) {
  glGenTextures(1, &info.glTexture);
  glBindTexture(GL_TEXTURE_2D, info.glTexture);
  setTextureParameters();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, info.width, info.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  boundTexture_ = 0;

  glGenFramebuffers(1, &info.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, info.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, info.glTexture, 0);
  // Its own stencil, so clipping nodes work inside a render texture too.
  glGenRenderbuffers(1, &info.stencilBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, info.stencilBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, info.width, info.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            info.stencilBuffer);
  // A driver may refuse this pairing of colour and stencil. The target is then used without a
  // stencil, where the stencil test passes everywhere and masks cut nothing.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &info.stencilBuffer);
    info.stencilBuffer = 0;
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    cb::log("renderer: a %dx%d render target cannot be drawn into", info.width, info.height);
  }
  // The texture was made from a null pointer, so its content is undefined until this clear.
  // glClear obeys the scissor and write masks, which are therefore opened first.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0, 0, 0, 0);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Gles2Renderer::destroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  TextureInfo& info = it->second;
  if (info.framebuffer) glDeleteFramebuffers(1, &info.framebuffer);
  if (info.stencilBuffer) glDeleteRenderbuffers(1, &info.stencilBuffer);
  if (info.glTexture) glDeleteTextures(1, &info.glTexture);
  // GL may give the deleted name to the next texture; with the old value in the cache, bindTexture
  // would skip a bind that is needed.
  if (boundTexture_ == info.glTexture) boundTexture_ = 0;
  textures_.erase(it);
}

const VisibleTiles* Gles2Renderer::visibleTiles(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() || it->second.tiles.empty() ? nullptr : &it->second.tiles;
}

// Id 0 asks for no picture and gets the white texel; a result of 0 makes drawBatch skip the batch.
// All passes are searched, since outer targets are still unfinished while an inner one is drawn.
uint32_t Gles2Renderer::glTextureFor(TextureId id) const {
  if (id == 0) return whiteTexture_;
  auto it = textures_.find(id);
  if (it == textures_.end()) return 0;
  // A target cannot be read while it is being drawn into.
  for (const Pass& p : passes_) {
    if (p.target == &it->second) return 0;
  }
  return it->second.glTexture;
}

// ------------------------------------------------------------------------------------ GL state

void Gles2Renderer::ensureIndexCapacity(uint32_t quads) {
  quads = std::min(quads, kMaxQuadsPerDraw);
  if (quads <= indexQuads_) return;
  // Grows at least twofold up to the cap: with room for 1024 quads, a request for 1500 makes 2048
  // if the cap allows. This keeps slowly growing batches from causing an upload each time.
  uint32_t n = std::max(quads, std::min(kMaxQuadsPerDraw, indexQuads_ * 2));
  std::vector<uint16_t> indices(size_t(n) * 6);
  for (uint32_t q = 0; q < n; ++q) {
    // Corners come bottom-left, bottom-right, top-left, top-right.
    uint16_t b = uint16_t(q * 4);
    // Quad 1 gets 4, 5, 6 and 6, 5, 7: two triangles that share a diagonal.
    uint16_t* i = &indices[size_t(q) * 6];
    i[0] = b;
    i[1] = uint16_t(b + 1);
    i[2] = uint16_t(b + 2);
    i[3] = uint16_t(b + 2);
    i[4] = uint16_t(b + 1);
    i[5] = uint16_t(b + 3);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  indexQuads_ = n;
}

void Gles2Renderer::setProgram(uint32_t program) {
  if (boundProgram_ == program) return;
  glUseProgram(program);
  boundProgram_ = program;
}

void Gles2Renderer::bindTexture(uint32_t glTexture) {
  if (boundTexture_ == glTexture) return;
  glBindTexture(GL_TEXTURE_2D, glTexture);
  boundTexture_ = glTexture;
}

void Gles2Renderer::setBlending(bool on) {
  if (blending_ == on) return;
  if (on)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
  blending_ = on;
}

void Gles2Renderer::setBlend(BlendFunc b) {
  if (boundBlend_ == b) return;
  glBlendFunc(b.src, b.dst);
  boundBlend_ = b;
}

// glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at that moment, and ES 2 has
// no base vertex for indexed draws. So a draw from vertex 100 moves the pointers by 2000 bytes and
// its indices start at 0. After binding another buffer attribBase_ must be set to -1, or the old
// pointers stay in use.
void Gles2Renderer::bindVertexAttributes(uint32_t firstVertex) {
  if (attribBase_ == int(firstVertex)) return;
  // Offsets into the bound vertex buffer, passed as GL wants them.
  auto at = [firstVertex](size_t field) {
    return reinterpret_cast<const void*>(uintptr_t(firstVertex) * kStride + field);
  };
  glVertexAttribPointer(kPositionAttrib, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, x)));
  glVertexAttribPointer(kTexCoordAttrib, 2, GL_FLOAT, GL_FALSE, kStride, at(offsetof(Vertex, u)));
  glVertexAttribPointer(kColorAttrib, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                        at(offsetof(Vertex, color)));
  attribBase_ = int(firstVertex);
}

// The pass must be the last in passes_, where applyClip and applyMaskState look for it. Both
// programs get the projection, as uniforms are not shared. In a window 800 wide sx is 0.0025, so x
// = 0 goes to -1, 400 to 0 and 800 to 1. In a target y = 0 goes to 1 and y = height to -1.
void Gles2Renderer::beginPass(const Pass& pass) {
  glBindFramebuffer(GL_FRAMEBUFFER, pass.target ? pass.target->framebuffer : 0);
  glViewport(0, 0, pass.width, pass.height);
  // Window: y up as GL has it. Target: flipped, so its top row is the texture's first row.
  float sx = 2.0f / float(pass.width);
  float sy = 2.0f / float(pass.height);
  float ty = -1.0f;
  if (pass.target) {
    sy = -sy;
    ty = 1.0f;
  }
  glUseProgram(spriteProgram_);
  glUniform4f(spriteProjection_, sx, sy, -1.0f, ty);
  glUseProgram(maskProgram_);
  glUniform4f(maskProjection_, sx, sy, -1.0f, ty);
  boundProgram_ = maskProgram_;
  applyClip();
  applyMaskState();
}

void Gles2Renderer::applyClip() {
  const Pass& pass = passes_.back();
  if (pass.clips.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const Rect& r = pass.clips.back();
  // The edges are rounded, not the width, so clips that share an edge neither overlap nor leave a
  // gap: 10.4 to 20.6 becomes 10 to 21, 11 pixels wide.
  auto px = [](float v, int limit) { return std::clamp(int(std::lround(v)), 0, limit); };
  int x0 = px(r.getMinX(), pass.width), x1 = px(r.getMaxX(), pass.width);
  int y0 = px(r.getMinY(), pass.height), y1 = px(r.getMaxY(), pass.height);
  int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
  // glScissor counts from the framebuffer's first row, and a target is drawn flipped: a clip from
  // y = 10 to 30 in a target 100 high starts at row 70.
  int glY = pass.target ? pass.height - y1 : y0;
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, glY, w, h);
}

// At depth 1 the mask is drawn where the stencil holds 0 and raises it to 1; content then shows
// where it holds 1. A nested mask at depth 2 is drawn only where it holds 1. A raised pixel no
// longer equals maskDepth - 1, so overlapping pictures of one mask count once.
void Gles2Renderer::applyMaskState() {
  const Pass& pass = passes_.back();
  if (pass.maskDepth == 0) {
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    return;
  }
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xFF);
  if (pass.maskWriting) {
    // Inside the masks around it only; each stencil picture raises the level by one.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, pass.maskDepth - 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  } else {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, pass.maskDepth, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  }
}

// Takes the innermost mask level out of the stencil again (level n back to n - 1) with one quad
// over the box its stencil picture drew in, so a following sibling mask starts clean.
void Gles2Renderer::clearMaskLevel(const Rect& box) {
  const Pass& pass = passes_.back();
  // Whole pixels around the box, within the pass.
  const float x0 = std::max(0.f, std::floor(box.getMinX()));
  const float y0 = std::max(0.f, std::floor(box.getMinY()));
  const float x1 = std::min(float(pass.width), std::ceil(box.getMaxX()));
  const float y1 = std::min(float(pass.height), std::ceil(box.getMaxY()));
  if (x1 <= x0 || y1 <= y0) return;
  Vertex quad[4];
  quad[0].x = x0, quad[0].y = y0;
  quad[1].x = x1, quad[1].y = y0;
  quad[2].x = x0, quad[2].y = y1;
  quad[3].x = x1, quad[3].y = y1;
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_STENCIL_TEST);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilMask(0xFF);
  glStencilFunc(GL_EQUAL, pass.maskDepth, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
  setProgram(spriteProgram_);
  bindTexture(whiteTexture_);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
  attribBase_ = -1;
  bindVertexAttributes(0);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  attribBase_ = -1;
}

// ------------------------------------------------------------------------------------ batching

void Gles2Renderer::drawBatch(const Batch& batch) {
  const Pass& pass = passes_.back();
  if (pass.width <= 0) return;  // a pass into a target that does not exist
  // An incomplete last shape is dropped: 10 vertices count as 9 for triangles and 8 for quads.
  const uint32_t count = batch.triangles ? batch.count / 3 * 3 : batch.count / 4 * 4;
  if (count == 0) return;
  uint32_t glTexture = glTextureFor(batch.texture);
  if (glTexture == 0) return;  // unknown or being drawn into: nothing to show
  if (pass.maskWriting) {
    setProgram(maskProgram_);
    // The shader discards alpha <= threshold, so a threshold of 1 would discard everything; -1
    // lies below any alpha and keeps the whole picture.
    float t = pass.maskThreshold >= 1.0f ? -1.0f : pass.maskThreshold;
    glUniform1f(maskThreshold_, t);
  } else {
    setProgram(spriteProgram_);
    setBlending(!batch.opaque);
    if (!batch.opaque) setBlend(mapBlend(batch.blend));
  }
  bindTexture(glTexture);
  if (batch.triangles) {
    bindVertexAttributes(batch.first);
    // The first vertex is 0 because the attribute pointers already start at batch.first.
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(count));
    ++drawCalls_;
  } else {
    drawQuads(batch.first, count / 4);
  }
}

// 16-bit indices reach a limited number of vertices, so a long run is split; each part moves the
// attribute base by n * 4 vertices and uses the indices from 0 again.
void Gles2Renderer::drawQuads(uint32_t firstVertex, uint32_t quadCount) {
  while (quadCount > 0) {
    uint32_t n = std::min(quadCount, kMaxQuadsPerDraw);
    ensureIndexCapacity(n);
    bindVertexAttributes(firstVertex);
    glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    firstVertex += n * 4;
    quadCount -= n;
  }
}

// ------------------------------------------------------------------------------------ frame

void Gles2Renderer::render(const DrawList& list, Size viewport) {
  drawCalls_ = 0;
  if (!ready_ || lost_) return;
  int width = std::max(1, int(std::lround(viewport.width)));
  int height = std::max(1, int(std::lround(viewport.height)));
  lastViewport_ = Size(float(width), float(height));

  // Someone else may have used GL since the last frame: set everything afresh.
  boundProgram_ = 0;
  boundTexture_ = 0;
  boundBlend_ = BlendFunc{0, 0};
  attribBase_ = -1;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DITHER);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(0, 0, 0, 1);
  glClearStencil(0);
  plan_.build(list, lastViewport_, this);
  // The colour only when no opaque picture covers the window first; the stencil only for a frame
  // with masks (each takes its level out again, so it stays clear between such frames), with
  // the unused depth beside it so the driver clears the packed buffer in one sweep.
  GLbitfield clear = plan_.clearsWindow() ? GL_COLOR_BUFFER_BIT : 0;
  if (plan_.usesWindowStencil()) {
    glDepthMask(GL_TRUE);
    clear |= GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  }
  if (clear) glClear(clear);
  glEnable(GL_BLEND);
  blending_ = true;
  glActiveTexture(GL_TEXTURE0);

  const std::span<const Vertex> vertices = plan_.vertices();
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  if (!vertices.empty()) {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(kPositionAttrib);
  glEnableVertexAttribArray(kTexCoordAttrib);
  glEnableVertexAttribArray(kColorAttrib);

  passes_.clear();
  Pass window;
  window.width = width;
  window.height = height;
  passes_.push_back(window);
  beginPass(passes_.back());

  for (const BatchPlan::Step& step : plan_.steps()) {
    if (step.batch) {
      drawBatch(plan_.batches()[step.index]);
      continue;
    }
    const DrawCommand& cmd = list.commands()[step.index];
    switch (cmd.type) {
      case DrawCmd::Quads:
      case DrawCmd::Triangles:
        break;  // in the batches
      case DrawCmd::PushClip: {
        Pass& pass = passes_.back();
        Rect r = cmd.rect;
        if (!pass.clips.empty()) r = intersect(pass.clips.back(), r);
        pass.clips.push_back(r);
        applyClip();
        break;
      }
      case DrawCmd::PopClip:
        if (!passes_.back().clips.empty()) passes_.back().clips.pop_back();
        applyClip();
        break;
      case DrawCmd::BeginMask: {
        Pass& pass = passes_.back();
        if (pass.maskDepth >= 255) break;
        ++pass.maskDepth;
        pass.maskWriting = true;
        pass.maskThreshold = cmd.alphaThreshold;
        applyMaskState();
        break;
      }
      case DrawCmd::ApplyMask:
        passes_.back().maskWriting = false;
        applyMaskState();
        break;
      case DrawCmd::EndMask: {
        Pass& pass = passes_.back();
        if (pass.maskDepth == 0) break;
        clearMaskLevel(step.box);
        --pass.maskDepth;
        pass.maskWriting = false;
        applyMaskState();
        applyClip();
        break;
      }
      case DrawCmd::BeginTarget: {
        Pass pass;
        auto it = textures_.find(cmd.target);
        if (it != textures_.end() && it->second.framebuffer) {
          pass.target = &it->second;
          pass.width = it->second.width;
          pass.height = it->second.height;
        }
        passes_.push_back(pass);
        if (pass.target) beginPass(passes_.back());
        break;
      }
      case DrawCmd::EndTarget:
        if (passes_.size() > 1) {
          passes_.pop_back();
          beginPass(passes_.back());
        }
        break;
      case DrawCmd::ClearTarget: {
        auto it = textures_.find(cmd.target);
        if (it == textures_.end() || !it->second.framebuffer) break;
        glBindFramebuffer(GL_FRAMEBUFFER, it->second.framebuffer);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0xFF);
        const Color4B& c = cmd.clearColor;
        float a = c.a / 255.0f;
        glClearColor(c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glClearColor(0, 0, 0, 1);
        if (passes_.back().width > 0) beginPass(passes_.back());
        break;
      }
    }
  }
  // Whatever the list left open ends here.
  passes_.clear();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Gles2Renderer::finishFrame() {
  // glFinish returns only when the GL commands issued so far are complete.
  if (ready_) glFinish();
}

// Reads the window at the size render last used; `out` is not touched unless the read succeeds.
bool Gles2Renderer::readPixels(Image& out) {
  if (!ready_ || lost_ || lastViewport_.width <= 0) return false;
  int w = int(lastViewport_.width), h = int(lastViewport_.height);
  std::vector<uint8_t> raw(size_t(w) * size_t(h) * 4);
  clearGlErrors();  // only the read's own error counts
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) return false;
  out.width = w;
  out.height = h;
  out.pixels.resize(raw.size());
  const size_t row = size_t(w) * 4;
  for (int y = 0; y < h; ++y) {
    // GL returns the bottom row first and the result starts with the top one: with h = 3, row 0
    // comes from raw row 2.
    std::copy_n(&raw[size_t(h - 1 - y) * row], row, &out.pixels[size_t(y) * row]);
  }
  return true;
}

// Pictures have no framebuffer, and neither do targets while the context is lost, so both give
// false. Unlike in readPixels, `out` has already been overwritten when the read itself fails.
bool Gles2Renderer::readTargetPixels(TextureId target, Image& out) {
  auto it = textures_.find(target);
  if (!ready_ || it == textures_.end() || !it->second.framebuffer) return false;
  const TextureInfo& info = it->second;
  out.width = info.width;
  out.height = info.height;
  out.pixels.assign(size_t(info.width) * size_t(info.height) * 4, 0);
  out.premultiplied = true;  // what was drawn into a target is premultiplied
  clearGlErrors();           // only the read's own error counts
  glBindFramebuffer(GL_FRAMEBUFFER, info.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The target's first row is its top row already.
  glReadPixels(0, 0, info.width, info.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace cb::gles2
