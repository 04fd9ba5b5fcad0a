#pragma once
// Starts another program in a normal window of its own; the program does not wait for it.
#include <string>
#include <vector>

namespace norvane::ui {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // False when the program could not be started.
    virtual bool start(const std::string& program, const std::vector<std::string>& arguments = {}) = 0;
};

} // namespace norvane::ui
