// A GoogleTest test made at run time from a row of a table, its body a
// function: the DOS tests (dos_test.h) and the runners' (runner_test.cpp).
#ifndef VORMIKAN_TESTS_REGISTERED_TEST_H
#define VORMIKAN_TESTS_REGISTERED_TEST_H

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

class RegisteredTest : public ::testing::Test {
public:
    explicit RegisteredTest(std::function<void()> body) : body_(std::move(body)) {}
    void TestBody() override { body_(); }

private:
    std::function<void()> body_;
};

// Registers the test "<suite>.<name>", whose body is body, at the place in
// the source that calls this. Call it before main, from the initializer of
// a variable.
inline void register_test(const std::string& suite, const std::string& name,
                          std::function<void()> body, const char* file = __builtin_FILE(),
                          int line = __builtin_LINE())
{
    ::testing::RegisterTest(suite.c_str(), name.c_str(), nullptr, nullptr, file, line,
                            [body]() -> RegisteredTest* { return new RegisteredTest(body); });
}

#endif
