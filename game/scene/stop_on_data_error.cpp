/*
 * Catches only DataError from the awaited routine; other exceptions pass on to whoever awaits this
 * one.
 */
#include "game/scene/stop_on_data_error.h"

#include <exception>
#include <utility>

#include "engine/core/app.h"
#include "game/base/data_error.h"

namespace game {

engine::Routine StopOnDataError(engine::Routine inner) {
  std::exception_ptr failure;
  try {
    co_await inner;
  } catch (const DataError&) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  engine::App* app = engine::App::Current();
  // With no app to stop, the awaiting caller gets the error.
  if (!app) std::rethrow_exception(failure);
  app->Fail(failure);
}

}  // namespace game
