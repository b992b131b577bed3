/*
 * Runs a particle effect from emission to the last particle's death. Play resets the clock and
 * takes a zero-length step; Update then calls Simulate each frame, which first ages and moves the
 * live particles, then emits bursts and the steady stream, and last checks whether the effect has
 * ended. The flags playing_ and emitting_ differ while emission is over but particles are still
 * alive. Draw turns each particle into a quad for the batch and reports those out of view.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"

namespace engine {
namespace {
uint32_t g_seed = 0x5eed;
uint32_t g_created = 0;
}  // namespace

void ParticleSystem::SeedAll(uint32_t seed) {
  g_seed = seed;
  g_created = 0;
}

// The stream depends on how many systems woke before this one since SeedAll, so the same order of
// creation repeats the same effects.
void ParticleSystem::Awake() {
  // Own stream: effects must not disturb the game's random sequence.
  rng_.seed(g_seed + 7919u * ++g_created);
}

void ParticleSystem::OnEnable() {
  // Like a pooled effect taken out again: it plays each time its object comes back.
  if (playOnAwake) Play();
}

// A fixed range takes no number from the stream, so widening one range shifts the values every
// later pick gets.
float ParticleSystem::Pick(const Range& r) {
  if (r.max <= r.min) return r.min;
  std::uniform_real_distribution<float> d(r.min, r.max);
  return d(rng_);
}

void ParticleSystem::Play() {
  // Restarting a running effect keeps its live particles, as a replayed burst would.
  time_ = 0;
  // Drops the fraction of a particle left over from the last run.
  emitCarry_ = 0;
  nextBurst_ = 0;
  playing_ = true;
  emitting_ = true;
  // Bursts at time 0 leave at once, so an effect placed this frame shows this frame.
  Simulate(0);
}

// Without clear, live particles play out, and the step that removes the last one reports the stop.
void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  CheckStopped();
}

void ParticleSystem::Clear() {
  particles_.clear();
  CheckStopped();
}

void ParticleSystem::OnDisable() {
  // Switched off from outside (the pool took it back early): end quietly, no stopped call.
  particles_.clear();
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::CheckStopped() {
  if (playing_ && !emitting_ && particles_.empty()) {
    // Cleared before the call, so a listener may start the effect again and a second check does
    // not report twice.
    playing_ = false;
    onStopped.Invoke();
  }
}

void ParticleSystem::Emit(int n) {
  Affine m = node()->WorldMatrix();
  float rad = direction * kDegToRad;
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    float a = Pick({0, 6.2831853f});
    // The square root spreads particles evenly over the disc: a pick of 0.25 gives half the
    // radius, and the inner half of the radius holds a quarter of the area.
    float r = radius > 0 ? radius * std::sqrt(Pick({0, 1})) : 0;
    Vec2 local{std::cos(a) * r, std::sin(a) * r};
    float dir = rad + Pick({-0.5f * spread * kDegToRad, 0.5f * spread * kDegToRad});
    Vec2 v = Vec2{std::cos(dir), std::sin(dir)} * Pick(speed);
    if (worldSpace) {
      p.position = m.Apply(local);
      p.velocity = m.ApplyVector(v);
    } else {
      p.position = local;
      p.velocity = v;
    }
    // The lower bound keeps Draw's division by life away from zero.
    p.life = std::max(0.01f, Pick(lifetime));
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.spin = Pick(rotationSpeed);
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (!playing_) return;
  if (dt > 0) {
    for (auto& p : particles_) {
      p.age += dt;
      p.velocity += gravity * dt;
      // Clamped so that a long frame stops a particle instead of reversing it: damping 2 over 0.6
      // seconds would give a factor of -0.2.
      if (damping > 0) p.velocity = p.velocity * std::max(0.f, 1.f - damping * dt);
      p.position += p.velocity * dt;
      p.rotation += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
  }
  if (emitting_) {
    // The loop below stops at the first burst not yet due, so bursts must be in time order;
    // sorting at the start of a cycle picks up changes to the public list.
    if (nextBurst_ == 0)
      std::stable_sort(bursts.begin(), bursts.end(),
                       [](const Burst& a, const Burst& b) { return a.time < b.time; });
    float prev = time_;
    time_ += dt;
    float span = duration > 0 ? duration : 0;
    // Bursts whose time has come (looping effects replay them every cycle).
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_ &&
           (loop || bursts[nextBurst_].time <= span)) {
      Emit(bursts[nextBurst_].count);
      ++nextBurst_;
    }
    // Without looping, only time within the duration counts: a step from 0.99 to 1.01 with
    // duration 1 emits for 0.01 seconds.
    float emitEnd = loop ? time_ : std::min(time_, span);
    if (rateOverTime > 0 && emitEnd > prev) {
      emitCarry_ += (emitEnd - prev) * rateOverTime;
      // Whole particles leave and the fraction waits. At 10 per second and 0.016 second steps the
      // carry grows by 0.16, reaches 1.12 on the seventh step, emits one and keeps 0.12.
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Emit(n);
    }
    if (loop && span > 0 && time_ >= span) {
      // A new cycle: its bursts up to the time already reached are due now.
      time_ = std::fmod(time_, span);
      nextBurst_ = 0;
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_)
        Emit(bursts[nextBurst_++].count);
    } else if (!loop && time_ >= span) {
      emitting_ = false;
    }
  }
  CheckStopped();
}

void ParticleSystem::Update() {
  Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// With three colours, t 0.75 gives x 1.5 and so halfway between the second and third. At t 1 the
// cap on i keeps i + 1 inside the list.
Color ParticleSystem::ColorAt(float t) const {
  if (colorOverLife.empty()) return startColor;
  if (colorOverLife.size() == 1) return startColor * colorOverLife[0];
  float x = std::clamp(t, 0.f, 1.f) * static_cast<float>(colorOverLife.size() - 1);
  size_t i = std::min(static_cast<size_t>(x), colorOverLife.size() - 2);
  return startColor *
         Color::Lerp(colorOverLife[i], colorOverLife[i + 1], x - static_cast<float>(i));
}

void ParticleSystem::Draw(WorldDrawContext& ctx) {
  if (particles_.empty()) return;
  Affine m = worldSpace ? ctx.worldToDevice : ctx.worldToDevice * node()->WorldMatrix();
  float scale = worldSpace ? 1.f : node()->WorldMatrix().Scale().y;
  for (const auto& p : particles_) {
    float t = p.age / p.life;
    float s = p.size * (1 + (endSize - 1) * t) * scale;
    Color c = ColorAt(t);
    if (c.a <= 0.003f || s <= 0) continue;
    Vec2 center = m.Apply(p.position);
    float half = s * 0.5f * ctx.pixelsPerUnit;
    Quad q;
    if (p.rotation == 0) {
      q.p[0] = {center.x - half, center.y - half};
      q.p[1] = {center.x + half, center.y - half};
      q.p[2] = {center.x + half, center.y + half};
      q.p[3] = {center.x - half, center.y + half};
    } else {
      // Device y points down, so a counter-clockwise world rotation turns the other way here.
      float r = -p.rotation * kDegToRad, cs = std::cos(r) * half, sn = std::sin(r) * half;
      q.p[0] = {center.x + (-cs + sn), center.y + (-sn - cs)};
      q.p[1] = {center.x + (cs + sn), center.y + (sn - cs)};
      q.p[2] = {center.x + (cs - sn), center.y + (sn + cs)};
      q.p[3] = {center.x + (-cs - sn), center.y + (-sn + cs)};
    }
    // A turned square's corners reach about 1.42 times half from its centre, so 1.5 covers any
    // rotation.
    if (!ctx.Visible({center.x - half * 1.5f, center.y - half * 1.5f},
                     {center.x + half * 1.5f, center.y + half * 1.5f})) {
      // Lets a FrameRecorder notice movement out of view through its off-target hash.
      ctx.Device().NoteHidden(q);
      continue;
    }
    q.color = c;
    q.approximateSize = true;
    ctx.batch.Sprite(sprite, q);
  }
}

}  // namespace engine
