// What the README says, read from it, for the tests that hold the tool and
// its packages to it.
#ifndef VORMIKAN_TESTS_README_H
#define VORMIKAN_TESTS_README_H

#include <sstream>
#include <string>

#include "files.h"

inline std::string readme() { return read_file(VORMIKAN_README); }

// The first line of the README's sample output, the banner; empty where
// the README has none.
inline std::string readme_banner()
{
    std::istringstream lines(readme());
    std::string line;
    bool in_block = false;
    while (std::getline(lines, line)) {
        if (line.compare(0, 3, "```") == 0)
            in_block = !in_block;
        else if (in_block && line.compare(0, 9, "VORMIKAN ") == 0)
            return line;
    }
    return "";
}

#endif
