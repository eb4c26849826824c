#include "platform/status.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

namespace mzb::platform {
namespace {

TEST(StatusOr, CarriesAValueOrAFailure) {
    const StatusOr<std::string> value(std::string("bytes"));
    EXPECT_FALSE(value.Failed());
    EXPECT_EQ(value.Value(), "bytes");
    const StatusOr<std::string> failure(Status::Failure(32, FailureKind::InUse));
    EXPECT_TRUE(failure.Failed());
    EXPECT_EQ(failure.GetStatus().SystemCode(), 32u);
    EXPECT_EQ(failure.GetStatus().Kind(), FailureKind::InUse);
}

// A success without a value is a fault of the code: it reads as a failure
// of its own, never as a value that is not there.
TEST(StatusOr, RefusesASuccessWithoutAValue) {
    const StatusOr<std::string> made(Status{});
    EXPECT_TRUE(made.Failed());
    EXPECT_EQ(made.GetStatus().SystemCode(), kNoValueCode);
}

TEST(StatusOr, AValueAskedOfAFailureIsAnError) {
    StatusOr<std::string> failure(Status::Failure(2));
    EXPECT_THROW(failure.Value(), std::logic_error);
    EXPECT_THROW(std::as_const(failure).Value(), std::logic_error);
    EXPECT_THROW(std::move(failure).Value(), std::logic_error);
}

TEST(Status, KeepsItsCodeUnderAnotherKind) {
    const Status held = Status::Failure(5, FailureKind::AccessDenied).WithKind(FailureKind::NameTaken);
    EXPECT_TRUE(held.Failed());
    EXPECT_EQ(held.SystemCode(), 5u);
    EXPECT_EQ(held.Kind(), FailureKind::NameTaken);
}

}  // namespace
}  // namespace mzb::platform
