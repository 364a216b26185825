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
// The lowest address an evaluation may begin at on this thread: below it, what one more level of
// calls needs (its machine code made, a library function, a message about a bug) might not fit.
extern thread_local std::uintptr_t evaluationStackFloor;
bool StackNearlyExhausted(std::uintptr_t here);
} // namespace detail

// Called as an evaluation begins: true when it is to be undefined without running.
inline bool EvaluationMustStop() {
    return --detail::evaluationsBeforeWatch <= 0 && detail::AskEvaluationWatcher();
}

// Called as a function calls another: true when the call nests deeper than the thread's stack
// can hold, and is then undefined like a call of a busy function, where it would otherwise end
// the program. Only calls are checked, so that evaluating a function costs nothing more.
inline bool CallNestsTooDeep() {
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    return here < detail::evaluationStackFloor && detail::StackNearlyExhausted(here);
}

} // namespace curvix
