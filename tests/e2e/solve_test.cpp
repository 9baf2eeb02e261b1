// mesh3-solve through the real program. Over a table of coefficient files of
// every kind a class hands in (solved, a bad number, no unique solution, an
// overflow, missing, not a file), each as Coef.txt in a folder of its own
// whose name may hold a tab or a line end, one run of mesh3-solve and mesh3's
// own runs in mode 2 on the same files must show the same equations, the same
// currents and the same error code and explanation, so that the two cannot
// drift apart. The JSON lines must say what the table says; standard input,
// many files on few descriptors and write errors have their own tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/process/piped_run.h"
#include "support/program/dialogue_texts.h"
#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

using Prepare = std::function<void(const fs::path&)>;

Prepare coefficients(const std::string& contents) {
  return [contents](const fs::path& folder) { writeFileIn(folder, "Coef.txt", contents); };
}
void nothing(const fs::path&) {}

struct HandedIn {
  std::string folder;
  Prepare prepare;
  int errorCode;  // what mesh3 stops with; 0 where it solves the system
};

const HandedIn handedIn[] = {
    {"sample", coefficients(sampleCoefficientFile), 0},
    {"one line after a byte-order mark", coefficients("\xEF\xBB\xBF" + sampleOnOneLine), 0},
    {"nine numbers", coefficients("1 0 0 0 2 0 0 0 4"), 0},
    {"fractions", coefficients("2.5 -0.3 0 -0.3 4 1e-3 0 1 -7.25\n1.005 -99.995 1234.567"), 0},
    {"wide", coefficients("1e30 0 0 0 1 0 0 0 1 1e30 1 -1"), 0},
    {"numbers after a Ctrl-Z", coefficients("1 0 0 0 1 0 0 0 1 4\x1A 5 6"), 0},
    // Its path is longer than the 79 characters of a name on the old PC.
    {"a long name" + std::string(80, '.'), coefficients(sampleCoefficientFile), 0},
    {"a decimal comma", coefficients("30 -10 3,25 1 1 1 1 1 1 1 1 1"), 106},
    {"Cyrillic\tand a tab", coefficients("\x8F\xE0\xA8 1"), 106},
    {"UTF-16", coefficients(std::string("\xFF\xFE" "3\0" "0\0", 6)), 106},
    {"empty", coefficients(""), 200},
    {"equal rows", coefficients("1 2 3 1 2 3 1 2 3 1 1 1"), 200},
    {"overflow", coefficients("1e-30 0 0 1e30 1 0 0 0 1 1 0 0"), 205},
    {"missing\nand a line end", nothing, 2},
    {"a folder", [](const fs::path& folder) { fs::create_directory(folder / "Coef.txt"); }, 5},
    {"a link in a loop", [](const fs::path& folder) { fs::create_symlink("Coef.txt", folder / "Coef.txt"); }, 3},
    // Reading a process's own memory from address 0 fails with EIO.
    {"a read fault", [](const fs::path& folder) { fs::create_symlink("/proc/self/mem", folder / "Coef.txt"); },
     161},
};

const std::vector<std::string> plainEnvironment = {"LANG=C.UTF-8", "PATH=/usr/bin:/bin"};

const std::string tableHeader =
    "file\tequation1\tequation2\tequation3\tJ1\tJ2\tJ3\tJ1_precise\tJ2_precise\tJ3_precise\terror\texplanation";

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces(1);
  for (const char c : text) {
    if (c == separator) {
      pieces.emplace_back();
    } else {
      pieces.back() += c;
    }
  }
  return pieces;
}

std::string unescaped(const std::string& field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      text += field[i];
      continue;
    }
    const char c = field[++i];
    text += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return text;
}

// The rows under the header, each split into its twelve fields.
std::vector<std::vector<std::string>> tableRows(const std::string& output) {
  std::vector<std::string> lines = split(output, '\n');
  EXPECT_EQ(lines.front(), tableHeader);
  EXPECT_EQ(lines.back(), "") << "the last row is not ended";
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    std::vector<std::string> fields = split(lines[i], '\t');
    EXPECT_EQ(fields.size(), 12u) << lines[i];
    fields.resize(12);
    for (std::string& field : fields) {
      field = unescaped(field);
    }
    rows.push_back(fields);
  }
  return rows;
}

// What mesh3 showed in mode 2: the echo, and the currents line of a solved
// system (no results screen: --screen=none) or the code and the explanation
// after the run-time error message.
struct Shown {
  std::vector<std::string> equations;
  std::string currents;
  int errorCode = 0;
  std::string explanation;
};

std::string withoutMesh3Prefix(const std::string& line) {
  EXPECT_TRUE(line.starts_with("mesh3: ") && line.ends_with("\n")) << line;
  return line.substr(7, line.size() - 8);
}

Shown interactiveRun(const fs::path& folder) {
  LaunchSpec launch = mesh3In(folder);
  launch.arguments = {"--screen=none"};
  const PipedResult run = runPiped(launch, "2\n\n");
  EXPECT_EQ(run.exit.kind, ExitStatus::Kind::exited);
  Shown shown;
  // An empty line, the mode prompt, the typed 2, then the echo up to the
  // empty line of the Enter.
  const std::vector<std::string> lines = split(run.output, '\n');
  EXPECT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], modePrompt);
  for (std::size_t i = 3; i < lines.size() && !lines[i].empty(); ++i) {
    shown.equations.push_back(lines[i]);
  }
  const std::string& errors = run.errorOutput;
  if (run.exit == ExitStatus::exitedWith(1)) {
    shown.currents = withoutMesh3Prefix(errors.substr(errors.rfind("mesh3: ")));
  } else {
    shown.errorCode = run.exit.value;
    shown.explanation = withoutMesh3Prefix(errors.substr(errors.find("\r\n") + 2));
  }
  return shown;
}

// mesh3 names the file it reads Coef.txt; mesh3-solve names it as given.
std::string namedAsGiven(std::string explanation, const std::string& given) {
  const std::string asRead = "' in Coef.txt is not";
  if (const auto at = explanation.find(asRead); at != std::string::npos) {
    explanation.replace(at, asRead.size(), "' in " + given + " is not");
  }
  return explanation;
}

// The folders of the table under root; the files to give mesh3-solve, from root.
std::vector<std::string> handIn(const fs::path& root) {
  std::vector<std::string> files;
  for (const HandedIn& file : handedIn) {
    fs::create_directory(root / file.folder);
    file.prepare(root / file.folder);
    files.push_back(file.folder + "/Coef.txt");
  }
  return files;
}

PipedResult solveRun(const fs::path& directory, std::vector<std::string> arguments, const std::string& input = "") {
  return runPiped(LaunchSpec{MESH3_SOLVE, std::move(arguments), directory, plainEnvironment}, input);
}

TEST(Solve, ShowsWhatTheInteractiveProgramShowsForEachFile) {
  ScratchDirectory root;
  const std::vector<std::string> files = handIn(root.path());
  const PipedResult solved = solveRun(root.path(), files);
  EXPECT_EQ(solved.exit, ExitStatus::exitedWith(1));  // some files stopped
  EXPECT_EQ(solved.errorOutput, "");
  const auto rows = tableRows(solved.output);
  ASSERT_EQ(rows.size(), files.size());

  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(handedIn[i].folder);
    const Shown shown = interactiveRun(root.path() / handedIn[i].folder);
    ASSERT_EQ(shown.errorCode, handedIn[i].errorCode);
    const std::vector<std::string>& row = rows[i];
    EXPECT_EQ(row[0], files[i]);
    const std::vector<std::string> equations(row.begin() + 1, row.begin() + 4);
    EXPECT_EQ(equations, shown.equations.empty() ? std::vector<std::string>(3) : shown.equations);
    if (shown.errorCode == 0) {
      EXPECT_EQ("J1 = " + row[4] + "  J2 = " + row[5] + "  J3 = " + row[6], shown.currents);
      for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_NEAR(std::stod(row[7 + j]), std::stod(row[4 + j]), 0.005) << row[7 + j];
      }
      EXPECT_EQ(row[10] + row[11], "");
    } else {
      EXPECT_EQ(row[4] + row[5] + row[6] + row[7] + row[8] + row[9], "");
      EXPECT_EQ(row[10], std::to_string(shown.errorCode));
      EXPECT_EQ(row[11], namedAsGiven(shown.explanation, files[i]));
    }
  }
}

// node reads each JSON line and writes its values back as a table row,
// escaped as the table escapes them.
const char* const jsonToTable = R"(
const escaped = s => s.replace(/\\/g, '\\\\').replace(/\t/g, '\\t').replace(/\n/g, '\\n').replace(/\r/g, '\\r');
require('readline').createInterface({input: process.stdin}).on('line', line => {
  const o = JSON.parse(line);
  const none = ['', '', ''];
  const fields = [o.file, ...(o.equations.length ? o.equations : none), ...(o.currents ?? none),
                  ...(o.currents_precise ?? none), o.error === null ? '' : String(o.error), o.explanation ?? ''];
  console.log(fields.map(escaped).join('\t'));
});
)";

TEST(Solve, JsonLinesHoldWhatTheTableHolds) {
  const fs::path node = "/usr/bin/node";
  if (!fs::exists(node)) {
    GTEST_SKIP() << "no " << node << " to read the JSON with";
  }
  ScratchDirectory root;
  std::vector<std::string> files = handIn(root.path());
  files.push_back("\"quoted\" back\\slash \x01 \xD0\x9F\xD1\x80\xD0\xB8.txt");  // missing, odd bytes
  const PipedResult table = solveRun(root.path(), files);
  std::vector<std::string> arguments = files;
  arguments.insert(arguments.begin(), "--json");
  const PipedResult json = solveRun(root.path(), arguments);
  EXPECT_EQ(json.exit, table.exit);

  const PipedResult read = runPiped(LaunchSpec{node.string(), {"-e", jsonToTable}, {}, plainEnvironment}, json.output);
  EXPECT_EQ(read.exit, ExitStatus::exitedWith(0)) << read.errorOutput;
  EXPECT_EQ(tableHeader + "\n" + read.output, table.output);
}

// Standard input is read as a named file is: the same row but for the name,
// and the explanations name it.
TEST(Solve, ReadsStandardInputAsAFile) {
  ScratchDirectory directory;
  writeFileIn(directory.path(), "Coef.txt", sampleCoefficientFile);
  const auto solveInShell = [&directory](const std::string& script) {
    return runPiped(LaunchSpec{"/bin/sh", {"-c", script, MESH3_SOLVE}, directory.path(), plainEnvironment}, "");
  };
  const std::string byName = solveInShell("exec \"$0\" Coef.txt").output;
  ASSERT_TRUE(byName.starts_with(tableHeader + "\nCoef.txt\t")) << byName;
  EXPECT_EQ(solveInShell("exec \"$0\" - < Coef.txt").output,
            tableHeader + "\n-" + byName.substr(tableHeader.size() + 1 + std::string("Coef.txt").size()));

  const struct {
    std::string script;
    std::string row;
  } stopped[] = {
      {"printf '30 -10 3,25' | \"$0\" -", "-\t\t\t\t\t\t\t\t\t\t106\t'3,25' in standard input is not a number"},
      {"exec \"$0\" - < /",
       "-\t\t\t\t\t\t\t\t\t\t5\tstandard input may not be read: access denied (it is not a plain file, or "
       "reading it is not allowed)"},
  };
  for (const auto& c : stopped) {
    const PipedResult run = solveInShell(c.script);
    EXPECT_EQ(run.exit, ExitStatus::exitedWith(1)) << c.script;
    EXPECT_EQ(run.output, tableHeader + "\n" + c.row + "\n") << c.script;
  }
}

// A descriptor left open per file would make the files after the first
// dozen fail with error 4 (too many open files).
TEST(Solve, ManyFilesNeedNoMoreDescriptorsThanOne) {
  ScratchDirectory directory;
  writeFileIn(directory.path(), "Coef.txt", sampleCoefficientFile);
  writeFileIn(directory.path(), "bad.txt", "30 -10 3,25");
  std::vector<std::string> arguments = {"-c", "ulimit -n 16 && exec \"$0\" \"$@\"", MESH3_SOLVE};
  for (int i = 0; i < 150; ++i) {
    arguments.push_back("Coef.txt");
    arguments.push_back(i % 2 ? "bad.txt" : "missing.txt");
  }
  arguments.push_back("Coef.txt");
  const PipedResult run = runPiped(LaunchSpec{"/bin/sh", arguments, directory.path(), plainEnvironment}, "");
  EXPECT_EQ(run.exit, ExitStatus::exitedWith(1));
  const auto rows = tableRows(run.output);
  ASSERT_EQ(rows.size(), 301u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool solvable = i % 2 == 0;
    ASSERT_EQ(rows[i][10], solvable ? "" : i % 4 == 1 ? "2" : "106") << "row " << i;
  }
}

TEST(Solve, AFailedWriteIsAnErrorWithAMessage) {
  ScratchDirectory directory;
  writeFileIn(directory.path(), "Coef.txt", sampleCoefficientFile);
  const struct {
    std::string redirection;
    std::vector<std::string> arguments;
    std::string reason;
  } cases[] = {
      {"> /dev/full", {"Coef.txt"}, "No space left on device"},
      {"> /dev/full", {"--json", "Coef.txt"}, "No space left on device"},
      {"> /dev/full", {"--help"}, "No space left on device"},
      {"> /dev/full", {"--version"}, "No space left on device"},
      {">&-", {"Coef.txt"}, "Bad file descriptor"},
      {">&-", {"--json", "Coef.txt"}, "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"-c", "exec \"$0\" \"$@\" " + c.redirection, MESH3_SOLVE};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const PipedResult run = runPiped(LaunchSpec{"/bin/sh", arguments, directory.path(), plainEnvironment}, "");
    SCOPED_TRACE(c.redirection + " " + c.arguments.front());
    EXPECT_EQ(run.exit, ExitStatus::exitedWith(1));
    EXPECT_EQ(run.errorOutput, "mesh3-solve: write error: " + c.reason + "\n");
  }
}

}  // namespace
}  // namespace e2e
