// mesh3 on terminals whose locale is not UTF-8: the prompt goes out in the
// locale's character set, a Cyrillic key typed in that set is the CP866
// letter the line editor echoes, and the message at the stop, written to the
// same terminal, quotes it in that set too. The locales are generated for the test with
// localedef into a folder of its own (LOCPATH), so the machine's own set of
// locales does not matter; without localedef or its sources the cases skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/program/mesh3_program.h"
#include "support/scratch_directory.h"
#include "support/terminal/pty_session.h"

namespace e2e {
namespace {

struct LocaleCase {
  std::string name;
  std::string locale;       // LC_ALL
  std::string charmap;      // for localedef; empty: a locale every system has
  std::string prompt;       // the mode prompt's bytes in the locale's set
  std::string letter;       // "П" in the locale's set
};

void PrintTo(const LocaleCase& run, std::ostream* out) { *out << run.name; }

const LocaleCase localeCases[] = {
    {"Koi8R", "ru_RU.KOI8-R", "KOI8-R",
     "    \xf7\xd7\xc5\xd3\xd4\xc9 \xda\xce\xc1\xde\xc5\xce\xc9\xd1 \xd3 \xcb\xcc\xc1\xd7\xc9\xc1\xd4\xd5\xd2\xd9 (1) / "
     "\xd3\xde\xc9\xd4\xc1\xd4\xd8 \xd3 \xc6\xc1\xca\xcc\xc1 (2) ",
     "\xf0"},
    {"Cp1251", "ru_RU.CP1251", "CP1251",
     "    \xc2\xe2\xe5\xf1\xf2\xe8 \xe7\xed\xe0\xf7\xe5\xed\xe8\xff \xf1 \xea\xeb\xe0\xe2\xe8\xe0\xf2\xf3\xf0\xfb (1) / "
     "\xf1\xf7\xe8\xf2\xe0\xf2\xfc \xf1 \xf4\xe0\xe9\xeb\xe0 (2) ",
     "\xcf"},
    {"Iso88595", "ru_RU.ISO-8859-5", "ISO-8859-5",
     "    \xb2\xd2\xd5\xe1\xe2\xd8 \xd7\xdd\xd0\xe7\xd5\xdd\xd8\xef \xe1 \xda\xdb\xd0\xd2\xd8\xd0\xe2\xe3\xe0\xeb (1) / "
     "\xe1\xe7\xd8\xe2\xd0\xe2\xec \xe1 \xe4\xd0\xd9\xdb\xd0 (2) ",
     "\xbf"},
    // The PC's own code page: the program's bytes as they are.
    {"Cp866", "ru_RU.IBM866", "IBM866",
     "    \x82\xa2\xa5\xe1\xe2\xa8 \xa7\xad\xa0\xe7\xa5\xad\xa8\xef \xe1 \xaa\xab\xa0\xa2\xa8\xa0\xe2\xe3\xe0\xeb (1) / "
     "\xe1\xe7\xa8\xe2\xa0\xe2\xec \xe1 \xe4\xa0\xa9\xab\xa0 (2) ",
     "\x8f"},
    // Plain ASCII: the terminal is taken to speak UTF-8.
    {"CKeepsUtf8", "C", "", modePrompt, "\u041f"},
};

// One folder of generated locales for all the cases of the test program.
class GeneratedLocales {
 public:
  // The LOCPATH holding the locale, or a reason why it cannot be made.
  static std::string make(const LocaleCase& run, std::string& reason) {
    static ScratchDirectory folder;
    const std::filesystem::path target = folder.path() / run.locale;
    if (!std::filesystem::exists(target)) {
      const std::string command = "localedef -i ru_RU -f " + run.charmap + " " + target.string() + " 2>&1";
      if (std::system(command.c_str()) != 0 || !std::filesystem::exists(target)) {
        reason = "localedef could not make " + run.locale + " (are the locales sources installed?)";
        return "";
      }
    }
    return folder.path().string();
  }
};

class TerminalLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(TerminalLocale, PromptAndTypedLetterAreInTheLocalesCharacterSet) {
  const LocaleCase& run = GetParam();
  ScratchDirectory directory;
  PtyOptions options = mesh3OnTerminalIn(directory.path());
  options.launch.program = "/bin/sh";
  options.launch.arguments = {"-c", std::string("exec ") + MESH3_PROGRAM + " 2>&1"};
  options.launch.environment = {"TERM=xterm-256color", "PATH=/usr/bin:/bin", "LC_ALL=" + run.locale};
  if (!run.charmap.empty()) {
    std::string reason;
    const std::string localePath = GeneratedLocales::make(run, reason);
    if (localePath.empty()) {
      GTEST_SKIP() << reason;
    }
    options.launch.environment.push_back("LOCPATH=" + localePath);
  }
  PtySession session(options);
  const auto shown = [&session](const std::string& bytes) {
    return session.waitUntil([&](const TerminalEmulator&) { return session.rawOutput().find(bytes) != std::string::npos; });
  };
  // The prompt, its line end (CR and an index, ESC D), then the echo.
  const std::string promptLine = run.prompt + "\r\x1b" "D";
  ASSERT_TRUE(shown(promptLine)) << visibleTail(session.rawOutput(), 120);

  // The letter is no number: the mode read stops with 106 once Enter ends the line.
  session.sendKeys(run.letter);
  EXPECT_TRUE(shown(promptLine + run.letter)) << visibleTail(session.rawOutput(), 120);
  session.sendKeys("\r");
  EXPECT_EQ(session.waitForExit(), ExitStatus::exitedWith(106));
  const std::string& raw = session.rawOutput();
  EXPECT_NE(raw.find("Runtime error 106 at "), std::string::npos) << visibleTail(raw, 120);
  EXPECT_NE(raw.find("mesh3: '" + run.letter + "' typed at the keyboard is not a whole number"), std::string::npos)
      << visibleTail(raw, 120);
  ASSERT_TRUE(session.settingsAfterExit().has_value());
  EXPECT_EQ(*session.settingsAfterExit(), session.settingsBeforeStart());
}

INSTANTIATE_TEST_SUITE_P(Mesh3, TerminalLocale, testing::ValuesIn(localeCases),
                         [](const testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
