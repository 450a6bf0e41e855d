// Every test program's fatal failures end their test case, wherever they are raised.
//
// An ASSERT_* returns only from the function it stands in: failed in a helper (a
// fixture's Launch, Debrief, Open...), it leaves the helper and the test goes on, on a
// screen that was never shown or a pointer that is null, until the sanitizer ends the
// whole program and the rest of its suite's report is lost. This listener turns each
// fatal failure into GoogleTest's own AssertionException, which unwinds to the test
// case; GoogleTest catches it there, adds no second failure and goes on with the next
// case. A failure raised while an exception already unwinds, or on another thread than
// the one that runs the tests, is left as a plain failure: throwing there would end the
// program.
#include <gtest/gtest.h>

#include <exception>
#include <thread>

namespace {

class FatalFailureEndsTheCase : public testing::EmptyTestEventListener {
public:
    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (result.type() != testing::TestPartResult::kFatalFailure) return;
        if (std::uncaught_exceptions() != 0 || std::this_thread::get_id() != testThread_) return;
        throw testing::AssertionException(result);
    }

private:
    std::thread::id testThread_ = std::this_thread::get_id();
};

// Appended before main runs: the listeners GoogleTest's main sets up are kept beside it.
const bool kInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FatalFailureEndsTheCase);
    return true;
}();

}  // namespace
