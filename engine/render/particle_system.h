// ParticleSystem: bursts and streams of small sprites with a start velocity, gravity, size and
// colour over their lifetime. It plays for `duration` seconds (or forever when looping),
// emitting at rateOverTime and at its bursts; it is playing while it emits or any particle is
// alive, and calls onStopped once when it stops playing (the object pool's recycler listens).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/signal.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0;  // seconds after Play
    int count = 10;
  };
  struct Range {
    float min = 0, max = 0;
    Range() = default;
    Range(float v) : min(v), max(v) {}  // NOLINT: a single value is a fixed range
    Range(float a, float b) : min(a), max(b) {}
  };

  // ---- main ----
  float duration = 1;  // seconds of emission
  bool loop = false;
  bool playOnAwake = true;  // plays whenever its object becomes active
  bool useUnscaledTime = false;
  bool worldSpace = true;  // particles stay where they were emitted when the node moves
  int maxParticles = 300;
  Range lifetime{0.6f, 1.0f};
  Range speed{1.f, 2.f};        // world units per second
  Range startSize{0.2f, 0.3f};  // world units
  Range startRotation{0, 0};    // degrees
  Range rotationSpeed{0, 0};    // degrees per second
  Vec2 gravity{0, 0};           // world units per second squared
  float damping = 0;            // share of velocity lost per second
  // ---- emission ----
  float rateOverTime = 0;  // particles per second while emitting
  std::vector<Burst> bursts;
  // ---- shape: particles start inside a circle and leave within a cone ----
  float radius = 0;
  float direction = 90;  // degrees; 90 is up
  float spread = 360;    // full cone angle in degrees
  // ---- look ----
  Sprite sprite;  // empty: coloured squares
  Color startColor = Color::White();
  std::vector<Color> colorOverLife;  // evenly spaced over the lifetime; empty keeps startColor
  float endSize = 1;                 // size multiplier reached at the end of life

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Draw(WorldDrawContext& ctx) override;
  void OnDisable() override;

  void Play();
  // Ends emission; with clear, removes live particles at once.
  void Stop(bool clear = false);
  void Clear();
  // Emits n particles now.
  void Emit(int n);
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds since Play.
  float PlayTime() const { return time_; }

  // Advances the simulation (Update calls it with the frame time).
  void Simulate(float dt);
  Signal<> onStopped;

  // Seeds the random streams of every system created afterwards (tests).
  static void SeedAll(uint32_t seed);

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0, life = 1;
    float size = 0.2f;
    float rotation = 0, spin = 0;
  };
  float Pick(const Range& r);
  void CheckStopped();
  Color ColorAt(float t) const;

  std::vector<Particle> particles_;
  std::minstd_rand rng_;
  float time_ = 0;
  float emitCarry_ = 0;
  size_t nextBurst_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
