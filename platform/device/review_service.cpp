/*
 * Answers review requests and launches with shared operation objects that start unfinished and are
 * filled in later by an input-phase hook. Each call settles its outcome at once, from the script
 * if a fake is installed or a default one otherwise, and queues a closure stamped with the current
 * frame number. The hook runs the closures whose stamp is older than the current frame, so callers
 * poll the operation they were given.
 */
#include "platform/device/review_service.h"

#include <functional>

#include "platform/base/log.h"
#include "platform/time/runtime.h"

namespace engine::review {
namespace {

// Operations complete at the input phase of the frame after they were asked for.
class ReviewService {
   public:
    ReviewService() {
        // The hook captures this, so the destructor has to remove it if a runtime still exists.
        hook_ = Runtime::current().addPhaseHook(
            FramePhase::Input, [this] { complete(); }, hook_order::kReviewComplete);
    }
    ~ReviewService() {
        if (Runtime::exists()) Runtime::current().removePhaseHook(hook_);
    }

    std::shared_ptr<const RequestOperation> request() {
        auto op = std::make_shared<RequestOperation>();
        FakeOutcome o = next(fake_ ? &fake_->requests : nullptr, "request");
        // The closure holds its own share of op, so the operation stays alive until it finishes
        // even if the caller drops the pointer.
        pending_.push_back({Runtime::current().clock().frameCount, [op, o] {
                                op->error = o.error;
                                if (!o.error) op->info = ReviewInfo{"review"};
                                op->isDone = true;
                            }});
        return op;
    }

    std::shared_ptr<const LaunchOperation> launch() {
        auto op = std::make_shared<LaunchOperation>();
        FakeOutcome o = next(fake_ ? &fake_->launches : nullptr, "launch");
        pending_.push_back({Runtime::current().clock().frameCount, [op, o] {
                                op->error = o.error;
                                // The default outcome has no error and no success, so such a
                                // launch ends done with neither.
                                op->success = !o.error && o.success;
                                op->isDone = true;
                            }});
        return op;
    }

    FakeReview& fake() {
        if (!fake_) fake_ = std::make_unique<FakeReview>();
        return *fake_;
    }

   private:
    FakeOutcome next(std::vector<FakeOutcome>* script, const char* call) {
        if (!fake_) {
            if (!warned_) log::info("review service not available");
            warned_ = true;
            return {};
        }
        fake_->calls.emplace_back(call);
        // A script that has run out gives the same default as having no fake, but the call is
        // already recorded.
        if (script->empty()) return {};
        FakeOutcome o = script->front();
        script->erase(script->begin());
        return o;
    }

    void complete() {
        if (pending_.empty()) return;
        int64_t frame = Runtime::current().clock().frameCount;
        std::vector<Pending> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            // An operation asked for in frame 10 is kept if the hook runs in frame 10 and finishes
            // in frame 11.
            if (it->frame < frame) {
                due.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        // Closures run only after their entries have left pending_, in the order the operations
        // were asked for.
        for (auto& p : due) p.finish();
    }

    struct Pending {
        int64_t frame;
        std::function<void()> finish;
    };
    std::vector<Pending> pending_;
    std::unique_ptr<FakeReview> fake_;
    bool warned_ = false;
    Runtime::HookToken hook_ = 0;
};

ReviewService& service() { return Runtime::current().service<ReviewService>(); }

}  // namespace

std::shared_ptr<const RequestOperation> requestReviewFlow() { return service().request(); }
std::shared_ptr<const LaunchOperation> launchReviewFlow(const ReviewInfo&) { return service().launch(); }
FakeReview& useFakeReview() { return service().fake(); }

}  // namespace engine::review
