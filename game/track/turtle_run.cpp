#include "game/track/turtle_run.h"

#include "engine/core/node.h"
#include "game/audio/music_system.h"
#include "game/base/game_session.h"
#include "game/events/cool_down_system.h"
#include "game/events/timed_events.h"

namespace game {

TurtleRun::TurtleRun() : TappableAnimalRun(BODY_ID, BODY_SCALE, 1.f) {}

void TurtleRun::OnPointerDown(engine::PointerEventData& /*e*/) {
  // A turtle waiting in the pool is not on the track.
  if (!RootObject()->ActiveInHierarchy()) return;
  iGameSession* gs = Game();
  if (gs) gs->DoVibrate();
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  game::TurtleSystem* turtle = TimedEvents::Turtle();
  if (!turtle) {
    MoveOut();
    return;
  }
  turtle->DoAsk();
  turtle->RemoveTurtle();
  // A turtle the event did not send (or no longer knows) leaves all the same.
  if (RootObject()->ActiveSelf()) MoveOut();
}

}  // namespace game
