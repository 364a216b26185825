#pragma once
// Stopping a computation that runs long. The window's drawing is single-threaded, so whoever
// wants to stop it has to be asked from inside: every so many evaluations the watcher is called,
// and once it has said stop, every evaluation is undefined at once until evaluations resume, so
// that the calls in progress unwind without computing anything further.

#include <cstdint>

namespace curvix {

// True to stop every evaluation from now on.
using EvaluationWatcher = bool (*)(void* context);

// Null: nobody watches, and nothing ever stops.
void WatchEvaluations(EvaluationWatcher watcher, void* context);
bool EvaluationsStopped();
// Evaluations run again; the variables stay as the stopped ones left them.
void ResumeEvaluations();

namespace detail {
// Evaluations left before the watcher is asked again; 0 or less asks at the next one.
extern std::int32_t evaluationsBeforeWatch;
bool AskEvaluationWatcher();
} // namespace detail

// Called as an evaluation begins: true when it is to be undefined without running.
inline bool EvaluationMustStop() {
    return --detail::evaluationsBeforeWatch <= 0 && detail::AskEvaluationWatcher();
}

} // namespace curvix
