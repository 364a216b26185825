#include "engine/EvaluationWatch.h"

#include <limits>

namespace curvix {
namespace {

// Often enough that an Esc is seen within a few milliseconds, rarely enough that asking costs
// nothing measurable: an evaluation takes tens of nanoseconds at the least.
constexpr std::int32_t kEvaluationsBetweenWatches = 1024;
constexpr std::int32_t kUnwatched = std::numeric_limits<std::int32_t>::max();

EvaluationWatcher currentWatcher = nullptr;
void* currentContext = nullptr;
bool stopped = false;

} // namespace

namespace detail {

std::int32_t evaluationsBeforeWatch = kUnwatched;

bool AskEvaluationWatcher() {
    if (!stopped && currentWatcher != nullptr)
        stopped = currentWatcher(currentContext);
    if (stopped) {
        evaluationsBeforeWatch = 0;
        return true;
    }
    evaluationsBeforeWatch = currentWatcher != nullptr ? kEvaluationsBetweenWatches : kUnwatched;
    return false;
}

} // namespace detail

void WatchEvaluations(EvaluationWatcher watcher, void* context) {
    currentWatcher = watcher;
    currentContext = context;
    if (!stopped)
        detail::evaluationsBeforeWatch =
            watcher != nullptr ? kEvaluationsBetweenWatches : kUnwatched;
}

bool EvaluationsStopped() {
    return stopped;
}

void ResumeEvaluations() {
    stopped = false;
    detail::evaluationsBeforeWatch =
        currentWatcher != nullptr ? kEvaluationsBetweenWatches : kUnwatched;
}

} // namespace curvix
