// The CPU priority of the calling thread. Background threads that answer
// nobody give way to the threads that do: under CFS a thread of equal
// priority that wakes on a busy core takes it for a whole time slice,
// several milliseconds in which that core's connections get no answer.
#pragma once

namespace tarvenix {

// The lowest priority Linux gives a thread of normal scheduling.
inline constexpr int kLowestNiceness = 19;

// Lowers the calling thread's priority alone, by `niceness` steps (0 to 19;
// on Linux niceness belongs to each thread). A system that refuses leaves
// it as it was.
void LowerThisThreadsPriority(int niceness);

}  // namespace tarvenix
