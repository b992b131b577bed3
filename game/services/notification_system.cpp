/*
 * Counts pushes and cancellations in two process-wide counters that start at zero and are never
 * reset; Init does nothing.
 */
#include "game/services/notification_system.h"

namespace game {
namespace {
int g_push = 0;
int g_cancel = 0;
}  // namespace

void NotificationSystem::Init() {}
void NotificationSystem::DoPush() { ++g_push; }
void NotificationSystem::CancelPush() { ++g_cancel; }
int NotificationSystem::PushCount() { return g_push; }
int NotificationSystem::CancelCount() { return g_cancel; }

}  // namespace game
