/*
 * Reads the text files the Linux kernel offers under /proc/PID and picks single figures out of
 * them. Each call opens its files anew and keeps nothing, so two calls show two moments and a
 * difference has to be taken by the caller. A process that has gone gives empty or zero results,
 * since unopened files yield no lines and directory errors go to an error_code.
 */
#include "support/process/process_view.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {

namespace {

std::filesystem::path procFile(pid_t pid, const char* name) {
  return std::filesystem::path("/proc") / std::to_string(pid) / name;
}

}  // namespace

std::set<std::string> mappedSharedObjects(pid_t pid) {
  std::set<std::string> objects;
  std::ifstream maps(procFile(pid, "maps"));
  std::string line;
  while (std::getline(maps, line)) {
    // The path is the one column with a slash; anonymous memory and entries like [heap] have none.
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) {
      continue;
    }
    const std::string name = std::filesystem::path(line.substr(slash)).filename().string();
    // Searched anywhere in the name, as versions follow the suffix in names like libc.so.6. The
    // set merges the several mappings of one library.
    if (name.find(".so") != std::string::npos) {
      objects.insert(name);
    }
  }
  return objects;
}

int threadCount(pid_t pid) {
  int count = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator task(procFile(pid, "task"), error), end; !error && task != end;
       task.increment(error)) {
    ++count;
  }
  return count;
}

long peakResidentKiB(pid_t pid) {
  std::ifstream status(procFile(pid, "status"));
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmHWM:")) {
      // stol() skips the leading blanks and stops before the unit: "VmHWM:   1234 kB" gives 1234.
      return std::stol(line.substr(6));
    }
  }
  return 0;
}

// The fields of /proc/PID/stat after the command name, which is in
// parentheses and may hold blanks: from the state, field 3, on.
std::string statFieldsFromState(pid_t pid) {
  std::ifstream file(procFile(pid, "stat"));
  const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The last parenthesis counts, as the name may contain some itself: "7 (a) b) S 1" gives "S 1".
  const std::size_t end = stat.rfind(')');
  return end == std::string::npos || end + 2 >= stat.size() ? std::string() : stat.substr(end + 2);
}

char processState(pid_t pid) {
  const std::string fields = statFieldsFromState(pid);
  return fields.empty() ? '\0' : fields.front();
}

long processorTicks(pid_t pid) {
  // utime is field 14, stime 15.
  std::istringstream fields(statFieldsFromState(pid));
  std::string field;
  long user = 0;
  long system = 0;
  // Counting starts at 3 because the text begins with the state; an empty text leaves both times
  // at 0.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) {
      user = std::stol(field);
    } else if (number == 15) {
      system = std::stol(field);
    }
  }
  return user + system;
}

long voluntarySwitches(pid_t pid) {
  long switches = 0;
  std::error_code error;
  for (std::filesystem::directory_iterator task(procFile(pid, "task"), error), end; !error && task != end;
       task.increment(error)) {
    std::ifstream status(task->path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      // Matching at the start of the line keeps nonvoluntary_ctxt_switches out of the sum.
      if (line.starts_with("voluntary_ctxt_switches:")) {
        switches += std::stol(line.substr(line.find(':') + 1));
      }
    }
  }
  return switches;
}

}  // namespace e2e
