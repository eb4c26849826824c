#pragma once

#include <string>

// The host program as the module sees it: its import of GetModuleFileNameA
// is pointed at AnswerGetModuleFileNameA, which gives the chosen path for
// the process's own module (a null handle) and asks the system for any
// other. So the module's host folder can lie anywhere, on a share too,
// while the host runs where it is.
namespace mzb::refhost::host_program {

// The path to give from now on; empty: the system's answer.
void Answer(std::string path);
bool Answered();
const std::string& AnsweredPath();

// The address to patch into the module's import table.
const void* Replacement();

}  // namespace mzb::refhost::host_program
