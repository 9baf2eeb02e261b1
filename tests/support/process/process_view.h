// A running program seen from outside, through /proc: the shared libraries
// it has mapped, its threads, the processor time it has used and how often
// it has slept.
#pragma once

#include <sys/types.h>

#include <set>
#include <string>

namespace e2e {

// The file names (no directories) of the shared objects mapped into the
// process, the dynamic loader included.
std::set<std::string> mappedSharedObjects(pid_t pid);

int threadCount(pid_t pid);

// The state letter of /proc/PID/stat ('R' running, 'S' sleeping...); 0 once
// the process is gone.
char processState(pid_t pid);

// The largest resident set the process has had so far (VmHWM), in KiB.
long peakResidentKiB(pid_t pid);

// User and system time used so far, in clock ticks.
long processorTicks(pid_t pid);

// How often the threads living now have gone to sleep of their own accord
// so far (voluntary context switches): each wait that ended, for an event,
// a timeout or an answer, counts once.
long voluntarySwitches(pid_t pid);

}  // namespace e2e
