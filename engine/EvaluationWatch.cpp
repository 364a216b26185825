#include "engine/EvaluationWatch.h"

#include <pthread.h>

#include <limits>

namespace curvix {
namespace {

// Often enough that an Esc is seen within a few milliseconds, rarely enough that asking costs
// nothing measurable: an evaluation takes tens of nanoseconds at the least.
constexpr std::int32_t kEvaluationsBetweenWatches = 1024;
constexpr std::int32_t kUnwatched = std::numeric_limits<std::int32_t>::max();
// Room kept below the deepest evaluation; sanitizer builds use several times the frames.
constexpr std::uintptr_t kStackReserve = 512 * 1024;

EvaluationWatcher currentWatcher = nullptr;
void* currentContext = nullptr;
bool stopped = false;

// At once while evaluations are stopped, so that each of them asks whether they still are.
std::int32_t EvaluationsUntilWatch() {
    return stopped ? 0 : currentWatcher != nullptr ? kEvaluationsBetweenWatches : kUnwatched;
}

} // namespace

namespace detail {

std::int32_t evaluationsBeforeWatch = kUnwatched;

bool AskEvaluationWatcher() {
    if (!stopped && currentWatcher != nullptr)
        stopped = currentWatcher(currentContext);
    evaluationsBeforeWatch = EvaluationsUntilWatch();
    return stopped;
}

thread_local std::uintptr_t evaluationStackFloor = std::numeric_limits<std::uintptr_t>::max();

// The floor is found on the first evaluation of a thread, which lands here because the initial
// floor lies above every address.
bool StackNearlyExhausted(std::uintptr_t here) {
    if (evaluationStackFloor == std::numeric_limits<std::uintptr_t>::max()) {
        evaluationStackFloor = 0;
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
            void* lowest = nullptr;
            std::size_t size = 0;
            if (pthread_attr_getstack(&attributes, &lowest, &size) == 0 && size > kStackReserve)
                evaluationStackFloor = reinterpret_cast<std::uintptr_t>(lowest) + kStackReserve;
            pthread_attr_destroy(&attributes);
        }
    }
    return here < evaluationStackFloor;
}

} // namespace detail

void WatchEvaluations(EvaluationWatcher watcher, void* context) {
    currentWatcher = watcher;
    currentContext = context;
    detail::evaluationsBeforeWatch = EvaluationsUntilWatch();
}

bool EvaluationsStopped() {
    return stopped;
}

void ResumeEvaluations() {
    stopped = false;
    detail::evaluationsBeforeWatch = EvaluationsUntilWatch();
}

} // namespace curvix
