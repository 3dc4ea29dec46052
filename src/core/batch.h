#pragma once

#include <functional>

namespace numerelle {

// Called now and then while a batch works (first before anything is
// generated); return false to stop it. done and total count questions
// (total may be an estimate). Calls can come many times a second, so a
// caller that repaints should throttle itself.
using BatchProgress = std::function<bool(long long done, long long total)>;

// A batch request larger than this is refused before anything is generated.
constexpr long long kMaxBatchQuestions = 1000000;

struct BatchOutcome
{
    enum class Status { Done, Cancelled };
    Status status = Status::Done;
    int wanted = 0;   // questions asked for
    int produced = 0; // questions the batch put in the list (0 when cancelled)
    bool cancelled() const { return status == Status::Cancelled; }
    bool shortfall() const { return status == Status::Done && produced < wanted; }
};

} // namespace numerelle
