#include "effects/blood.h"
#include "effects/effects.h"

#include "runtime/config.h"
#include "script/sync.h"
#include "toolkit/texture.h"

#include <GL/glew.h>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/random.hpp>

EFFECT_OBJECT(eff_blood_c, eff_blood);

void blood_sim_c::clear() { *this = blood_sim_c(); }

int blood_sim_c::active_count() const {
  int n = 0;
  for (const splatter_s& s : splatters) n += s.active ? 1 : 0;
  return n;
}

// Unit vector of v, or zero when v has no direction.
static glm::vec2 direction_or_zero(glm::vec2 v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : glm::vec2(0.0f);
}

bool blood_sim_c::update(int tick, bool spray, glm::vec2 mpos, sprite_renderer_c& batch,
                         gfx2d_s* splat) {
  if (tick == lastframe) return false;
  lastframe = tick;

  // Spray only along a drag: the first active step just records where it is.
  if (spray && mouse_last_active) {
    // A spray that stands still has no drag direction: its drops get no kick.
    const glm::vec2 dirn = direction_or_zero(mpos - mpos_o) * 0.01f;
    int spawned = 0;
    for (int k = 0; k < BLOOD_POOL_SIZE && spawned < BLOOD_SPAWN_PER_STEP; k++) {
      splatter_s& s = splatters[k];
      if (s.active) continue;
      const glm::vec2 p = mpos_o + (mpos - mpos_o) * static_cast<float>(spawned) / 5.0f;
      s.vel = glm::sphericalRand(0.01f) + glm::vec3(0.5f * dirn.y, -0.5f * dirn.x, -0.1f);
      s.pos = glm::vec3(p.y, p.x, 0.1f) + glm::sphericalRand(0.001f);
      s.size = glm::linearRand(0.1f, 0.4f);
      s.active = true;
      spawned++;
    }
    printf("spawned %i splatters\n", spawned);
  }
  mouse_last_active = spray;
  mpos_o = mpos;

  bool added = false;
  int sprites = 0;
  for (int k = 0; k < BLOOD_POOL_SIZE && sprites < BLOOD_SPLATS_PER_STEP; k++) {
    splatter_s& s = splatters[k];
    if (!s.active) continue;
    if (glm::linearRand(0.0f, 1.0f) < 0.1f) continue; // resting this step
    s.vel.z -= 0.03f;
    s.pos += s.vel;
    if (s.pos.z >= 0.0f) continue; // still in the air

    // Ground contact: bounce, losing half the speed.
    s.vel *= 0.5f;
    s.vel.z = -s.vel.z;
    if (glm::length(s.vel) < 0.004f || s.size < 0.01f) {
      s.active = false;
      continue;
    }

    // A drop that lands straight down has no heading: its splat lies unturned.
    glm::vec2 d = direction_or_zero(glm::vec2(s.vel.x, s.vel.y));
    if (d == glm::vec2(0.0f)) d = glm::vec2(1.0f, 0.0f);
    s.size *= 0.93f;
    sprite_s sprite;
    sprite.gfx = &splat[rand() & 3];
    sprite.mtx = (glm::mat2(1.0f, 0.0f, 0.0f, 1.7f) * s.size) * glm::mat2(d.x, -d.y, d.y, d.x);
    sprite.origin = glm::vec3(s.pos.x, 0.7f * s.pos.y, s.pos.z);
    sprite.color = glm::vec4(1.0f);
    batch.add(sprite);
    sprites++;
    added = true;

    // Split off a smaller drop.
    if (glm::linearRand(0.0f, 1.0f) > 0.1f && s.size > 0.01f) {
      s.size *= 0.4f;
      for (int m = 0; m < BLOOD_POOL_SIZE; m++) {
        splatter_s& child = splatters[m];
        if (child.active) continue;
        child.pos = s.pos;
        child.vel = (s.vel * 0.4f + glm::sphericalRand(0.08f)) * glm::vec3(1.0f, 1.0f, 0.3f);
        child.size = 0.9f * s.size;
        child.active = true;
        break;
      }
    }
  }
  return added;
}

void eff_blood_c::loadsprites() {
  SDL_Surface* surface = texture_c::load_image("layerit/blood.png", TEX_RGBA);
  texture_c* tex = texture_c::surf(surface);
  static const glm::vec2 corners[4][2] = {
      {{0.0f, 0.0f}, {0.5f, 0.5f}},
      {{0.5f, 0.0f}, {1.0f, 0.5f}},
      {{0.0f, 0.5f}, {0.5f, 1.0f}},
      {{0.5f, 0.5f}, {1.0f, 1.0f}},
  };
  for (int i = 0; i < 4; i++) {
    splat[i].mesh.quad_tesselation(glm::vec2(-1.0f), glm::vec2(1.0f), corners[i][0], corners[i][1],
                                   glm::ivec2(2, 2));
    splat[i].mesh.search_transparent(surface);
    splat[i].tex = tex;
  }
  SDL_FreeSurface(surface);
}

void eff_blood_c::initgl() {
  sim.clear();
  if (!built) { // a later load reuses the renderer's program and the splat images
    renderer.initgl();
    loadsprites();
  }
  renderer.setup(0);
}

bool eff_blood_c::update() {
  static sync_c s_x("blood.x");
  static sync_c s_y("blood.y");
  const bool spray = s_x.a();
  const glm::vec2 mpos(s_x.v(), s_y.v());
  return sim.update(config::real_framecounter, spray, mpos, renderer, splat);
}

void eff_blood_c::draw() {
  if (value > 2.0f) glClear(GL_COLOR_BUFFER_BIT);
  // Splats add up on the picture.
  glBlendFunc(GL_ONE, GL_ONE);
  renderer.render_opaque();
  glEnable(GL_BLEND);
  renderer.render_transparent();
  glDisable(GL_BLEND);
  renderer.setup(0);
}
