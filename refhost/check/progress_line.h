#pragma once

#include <string>

// The line that says which check runs and for how long: on a console (the
// check's standard error) one line rewritten in place and cleared before
// the next line of output; elsewhere a line when a check begins and one
// every ten seconds while it runs.
namespace mzb::check::progress_line {

// A check begins.
void Begin(const std::string& utf8);
// It has run for the seconds (the text says so).
void Running(const std::string& utf8, int seconds);
// Gone from the console, before any other output.
void Clear();

}  // namespace mzb::check::progress_line
