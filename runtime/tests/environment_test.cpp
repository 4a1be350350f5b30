// read_environment: values that come back, and every failure that reads empty.
#include <gtest/gtest.h>

#include <string>

#include "orvo/runtime/environment.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace orvo {
namespace {

void set_variable(const std::string& name, const std::string& value) {
#ifdef _WIN32
    ASSERT_TRUE(SetEnvironmentVariableA(name.c_str(), value.c_str()));
#else
    ASSERT_EQ(setenv(name.c_str(), value.c_str(), 1), 0);
#endif
}

void unset_variable(const std::string& name) {
#ifdef _WIN32
    SetEnvironmentVariableA(name.c_str(), nullptr);
#else
    unsetenv(name.c_str());
#endif
}

TEST(ReadEnvironment, SetVariableIsReturned) {
    set_variable("ORVO_ENV_TEST_PLAIN", "1");
    EXPECT_EQ(read_environment("ORVO_ENV_TEST_PLAIN"), "1");
    set_variable("ORVO_ENV_TEST_PLAIN", " spaced value ");
    EXPECT_EQ(read_environment("ORVO_ENV_TEST_PLAIN"), " spaced value ");
}

TEST(ReadEnvironment, FailuresReadEmpty) {
    unset_variable("ORVO_ENV_TEST_UNSET");
    EXPECT_EQ(read_environment("ORVO_ENV_TEST_UNSET"), "");
    EXPECT_EQ(read_environment(""), "");
    EXPECT_EQ(read_environment(std::string("ORVO_ENV_TEST_PLAIN\0X", 21)), "");
    EXPECT_EQ(read_environment(std::string(131069, 'A')), "");
    EXPECT_EQ(read_environment("ORVO_\xff_BAD"), "");
    EXPECT_EQ(read_environment("ORVO_\xc0\xaf_OVERLONG"), "");
}

TEST(ReadEnvironment, EmptyValueReadsLikeUnset) {
#ifdef _WIN32
    ASSERT_TRUE(SetEnvironmentVariableW(L"ORVO_ENV_TEST_EMPTY", L""));
#else
    ASSERT_EQ(setenv("ORVO_ENV_TEST_EMPTY", "", 1), 0);
#endif
    EXPECT_EQ(read_environment("ORVO_ENV_TEST_EMPTY"), "");
}

TEST(ReadEnvironment, NonAsciiNameAndValue) {
    set_variable("ORVO_ENV_TEST_\xc3\xa9", "caf\xc3\xa9 \xf0\x9f\x92\xa3");
    EXPECT_EQ(read_environment("ORVO_ENV_TEST_\xc3\xa9"), "caf\xc3\xa9 \xf0\x9f\x92\xa3");
}

#ifdef _WIN32
TEST(ReadEnvironment, LongestValueIsReturned) {
    const std::wstring value(32767, L'v');
    ASSERT_TRUE(SetEnvironmentVariableW(L"ORVO_ENV_TEST_LONG", value.c_str()));
    EXPECT_EQ(read_environment("ORVO_ENV_TEST_LONG"), std::string(32767, 'v'));
}

TEST(ReadEnvironment, UnpairedSurrogateInValueReadsEmpty) {
    const wchar_t value[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
    ASSERT_TRUE(SetEnvironmentVariableW(L"ORVO_ENV_TEST_SURROGATE", value));
    EXPECT_EQ(read_environment("ORVO_ENV_TEST_SURROGATE"), "");
}
#else
TEST(ReadEnvironment, OverlongOrInvalidValueReadsEmpty) {
    set_variable("ORVO_ENV_TEST_BIG", std::string(131068, 'v'));
    EXPECT_EQ(read_environment("ORVO_ENV_TEST_BIG").size(), 131068u);
    set_variable("ORVO_ENV_TEST_BIG", std::string(131069, 'v'));
    EXPECT_EQ(read_environment("ORVO_ENV_TEST_BIG"), "");
    set_variable("ORVO_ENV_TEST_BAD_VALUE", "a\xed\xa0\x80z");  // an encoded surrogate
    EXPECT_EQ(read_environment("ORVO_ENV_TEST_BAD_VALUE"), "");
}
#endif

}  // namespace
}  // namespace orvo
