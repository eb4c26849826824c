#pragma once

#include <stdexcept>
#include <string>

// The host has one way of saying that something went wrong: it throws one of
// these. Everything a module does wrong is no error of the host's but what
// the host is there to report, and so comes back as values (outcomes,
// notices).
namespace mzb::refhost {

// The scenario is wrong or cannot go on: a bad line, an unknown instance, no
// module loaded. It ends the scenario, shown with the line of the command.
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    explicit ScenarioError(const std::string& message) : ScenarioError(0, message) {}
    int line() const { return line_; }  // 0 until the runner knows it

private:
    int line_;
};

// The system refused what the host itself tried: writing a file, starting a
// process. Shown as a `host` notice ("cannot DOING (error CODE)"); the
// scenario goes on. `doing` may hold paths as they are: the notice shows them
// in the host's text style.
class SystemError : public std::runtime_error {
public:
    SystemError(const std::string& doing, unsigned long code)
        : std::runtime_error("cannot " + doing + " (error " + std::to_string(code) + ")"), code_(code) {}
    unsigned long code() const { return code_; }

private:
    unsigned long code_;
};

// The command line is wrong; the host shows its usage and does nothing else.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace mzb::refhost
