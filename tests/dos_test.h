// The tests of DOS programs, registered once for each DOS as the GoogleTest
// test "<dos>.<Suite>.<Name>" (dosbox.DosBuild.WritesTheHostListing...,
// freedos_kernel.DosBuild...), so that the tests of one DOS are picked by
// their names. The cases of a table become tests of their own, named
// "<Name>/<case>", which run side by side; a table may differ from one DOS
// to the other.
#ifndef VORMIKAN_TESTS_DOS_TEST_H
#define VORMIKAN_TESTS_DOS_TEST_H

#include <functional>
#include <string>

#include "dos.h"
#include "registered_test.h"

// Registers the test "<dos_id(dos)>.<suite>.<name>", whose body is body,
// at the place in the source that calls this. Call it before main, from
// the initializer of a variable.
inline void add_dos_test(Dos dos, const std::string& suite, const std::string& name,
                         std::function<void()> body, const char* file = __builtin_FILE(),
                         int line = __builtin_LINE())
{
    register_test(std::string(dos_id(dos)) + "." + suite, name, body, file, line);
}

#endif
