/*
 * Watches the camera's height and tells the observers of the direction in which it moved; it also
 * applies the camera size that DpiSystem sends. Awake joins DpiSystem, Start joins UpdateSystem
 * and OnDestroy leaves both. cameraPos holds the last reported position, against which each frame
 * is compared.
 */
#include "game/camera/main_camera.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/render/camera.h"

namespace game {

namespace {
bool Holds(const std::vector<iCameraObserver*>& list, iCameraObserver* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}
void Erase(std::vector<iCameraObserver*>& list, iCameraObserver* o) {
  list.erase(std::remove(list.begin(), list.end(), o), list.end());
}
}  // namespace

void MainCamera::Awake() {
  if (!cameraTran) cameraTran = node();
  thisObject = cameraTran;
  // The starting height is the baseline, so a camera that has not moved since reports nothing in
  // its first frame.
  cameraPos = CurrentPosition();
  DpiSystem::Instance()->Register(this);
  registeredDpi_ = true;
}

void MainCamera::Start() {
  UpdateSystem::Instance()->AddToList(this);
  registeredUpdate_ = true;
}

void MainCamera::OnDestroy() {
  // The flags tell which lists were joined, so destruction before Start leaves UpdateSystem alone.
  // Both lists hold raw pointers and must drop this object before it goes.
  if (registeredUpdate_) UpdateSystem::Instance()->RemoveFormList(this);
  if (registeredDpi_) DpiSystem::Instance()->UnRegister(this);
  registeredUpdate_ = registeredDpi_ = false;
}

bool MainCamera::IsActive() const { return thisObject && thisObject->ActiveSelf(); }

engine::Vec3 MainCamera::CurrentPosition() const {
  return cameraTran ? cameraTran->Position() : engine::Vec3{};
}

// Measured against cameraPos: a baseline of 26 and a height of 30 give Up.
eDirection MainCamera::MoveDirection() const {
  const float y = CurrentPosition().y;
  if (y > cameraPos.y) return eDirection::Up;
  if (y < cameraPos.y) return eDirection::Down;
  return eDirection::None;
}

void MainCamera::UpdateDo() {
  const engine::Vec3 now = CurrentPosition();
  // Only the height counts; sideways moves are not reported.
  if (now.y == cameraPos.y) return;
  // The notification must come before cameraPos is updated, because CameraNotify calls
  // MoveDirection again and would get None from equal heights.
  CameraNotify(MoveDirection(), now);
  cameraPos = now;
}

// None has no list; callers take the nullptr as nothing to do.
std::vector<iCameraObserver*>* MainCamera::ObserversOf(eDirection dir) {
  return dir == eDirection::Up ? &upObs : dir == eDirection::Down ? &downObs : nullptr;
}

void MainCamera::Register(eDirection dir, iCameraObserver* observer) {
  if (!observer) return;
  std::vector<iCameraObserver*>* list = ObserversOf(dir);
  if (list && !Holds(*list, observer)) list->push_back(observer);
}

// An observer may be registered for both directions, so both lists are cleared of it; one that is
// in neither changes nothing.
void MainCamera::Remove(iCameraObserver* observer) {
  Erase(downObs, observer);
  Erase(upObs, observer);
}

void MainCamera::CameraNotify(eDirection dir, engine::Vec3 pos) {
  std::vector<iCameraObserver*>* list = ObserversOf(dir);
  if (!list) return;
  // A city that becomes current removes itself and registers its neighbours while it is told,
  // so walk a copy from the end and skip whoever left the list before its turn.
  const std::vector<iCameraObserver*> snapshot = *list;
  // dir only selects the list; observers are told the direction measured here, taken once so that
  // each gets the same value.
  const eDirection moving = MoveDirection();
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    if (Holds(*list, *it)) (*it)->ChekPosition(moving, pos);
}

engine::Camera* MainCamera::CameraComponent() const {
  // A camera set explicitly wins; otherwise the component is looked up on this node at each call.
  if (Camera) return Camera;
  return node()->GetComponent<engine::Camera>();
}

void MainCamera::UpdateDPI(DpiValue value) {
  if (engine::Camera* cam = CameraComponent()) cam->orthographicSize = value.CameraSize;
}

}  // namespace game
