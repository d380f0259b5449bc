// The main of every test binary: a run in which nothing failed but some tests were skipped ends
// with kSkipped, which ctest reports as skipped instead of passed.
#include <gtest/gtest.h>

namespace {

// ctest's SKIP_RETURN_CODE of the test binaries.
constexpr int kSkipped = 77;

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    if (failed == 0 && ::testing::UnitTest::GetInstance()->skipped_test_count() > 0) return kSkipped;
    return failed;
}
