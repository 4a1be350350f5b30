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

#ifdef _WIN32
std::wstring widen(const std::string& utf8) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), units);
    wide.resize(static_cast<std::size_t>(units - 1));
    return wide;
}

// What the system itself holds for a variable, to compare with.
std::wstring system_value(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}
#endif

void set_variable(const std::string& name, const std::string& value) {
#ifdef _WIN32
    ASSERT_TRUE(SetEnvironmentVariableW(widen(name).c_str(), widen(value).c_str()));
#else
    ASSERT_EQ(setenv(name.c_str(), value.c_str(), 1), 0);
#endif
}

void unset_variable(const std::string& name) {
#ifdef _WIN32
    SetEnvironmentVariableW(widen(name).c_str(), nullptr);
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
    // The name before the NUL is set, so only the NUL can make this read empty.
    set_variable("ORVO_ENV_TEST_PLAIN", "1");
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
    // Windows holds 32767 units; Wine keeps one unit less. Either way the
    // whole stored value must come back.
    const std::wstring value(32767, L'v');
    ASSERT_TRUE(SetEnvironmentVariableW(L"ORVO_ENV_TEST_LONG", value.c_str()));
    const std::size_t stored = system_value(L"ORVO_ENV_TEST_LONG").size();
    ASSERT_GE(stored, 32766u);
    const std::string read = read_environment("ORVO_ENV_TEST_LONG");
    EXPECT_EQ(read.size(), stored);
    EXPECT_TRUE(read == std::string(stored, 'v'));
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

TEST(ReadEnvironment, SetVariableWithInvalidUtf8NameReadsEmpty) {
    // The system takes any bytes in a name; only the name's own check refuses these.
    for (const std::string name : {"ORVO_\xff_BAD", "ORVO_\xc0\xaf_OVERLONG", "ORVO_\xed\xa0\x80_SURROGATE"}) {
        set_variable(name, "set");
        EXPECT_EQ(read_environment(name), "") << ::testing::PrintToString(name);
        unset_variable(name);
    }
}

TEST(ReadEnvironment, LongestNameIsReadAndOneByteMoreIsNot) {
    // Both names are set, so only the length limit can make the second read empty.
    const std::string longest(131068, 'N');
    const std::string too_long(131069, 'N');
    set_variable(longest, "at the limit");
    set_variable(too_long, "over the limit");
    EXPECT_EQ(read_environment(longest), "at the limit");
    EXPECT_EQ(read_environment(too_long), "");
    unset_variable(longest);
    unset_variable(too_long);
}
#endif

}  // namespace
}  // namespace orvo
