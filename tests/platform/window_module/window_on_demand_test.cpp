/*
 * Checks when the window module gets loaded, where keys and display calls go, and what is reported
 * if loading fails. The fixture keeps module copies and a socket posing as an X server in a
 * scratch directory. A WindowOnDemand is built from a function that names the module, a terminal
 * keyboard and a display environment. The first key read is what triggers loading, so tests about
 * loading read a key before they ask about the display or the mappings. The last test takes
 * openPcWindow through similar conditions.
 */
#include "platform/window_module/window_on_demand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/scripted_keyboard.h"
#include "platform/process/stop_signals.h"
#include "platform/window_module/window_module_library.h"
#include "platform/window_module/window_parts.h"
#include "support/process/process_view.h"
#include "support/process/unix_socket.h"
#include "support/scratch_directory.h"
#include "support/x_server/virtual_desktop.h"

namespace {

constexpr Key key1{KeyKind::character, '1'};

// The module at `file`, found there and to be used.
InstalledFile usable(const std::filesystem::path& file) { return {file, {file, {}}}; }

// Each test has its own copy of the built module, under a name of its own,
// so whether it was loaded shows in this process's mappings whatever other
// tests did before.
class WindowOnDemandTest : public VirtualDesktop {
 protected:
  // copy_file throws if the target already exists, so one test must not ask for the same name
  // twice.
  std::filesystem::path copyOfModule(const std::string& name) {
    const std::filesystem::path copy = directory_.path() / name;
    std::filesystem::copy_file(MESH3_WINDOW_MODULE, copy);
    return copy;
  }
  // Compares file names without their directories, so a name shared by two tests in one process
  // could show a copy the earlier one loaded.
  bool mapped(const std::filesystem::path& module) {
    return e2e::mappedSharedObjects(::getpid()).contains(module.filename().string());
  }
  // An X display that a server seems to listen on, in the scratch directory.
  DisplayEnvironment reachableX11() {
    // Display :7 belongs with the socket file X7 that fakeServer_ opens in this directory;
    // changing one number means changing the other.
    DisplayEnvironment environment;
    environment.x11Display = ":7";
    environment.x11SocketDirectory = directory_.path().string();
    return environment;
  }

  // Must stay ahead of fakeServer_, whose initialiser takes its path from here. Members are
  // destroyed in reverse, so the socket goes before the directory.
  ScratchDirectory directory_;
  e2e::UnixSocket fakeServer_{(directory_.path() / "X7").string(), e2e::UnixSocket::Kind::listening};
  // Holds one key: the first read gives '1' and the second endOfInput, which shows that the keys
  // come from this script.
  ScriptedKeyboard terminal_{"1"};
};

TEST_F(WindowOnDemandTest, WithoutAReachableDisplayNothingIsLoadedAndKeysComeFromTheTerminal) {
  const std::filesystem::path module = copyOfModule("unreachable-window.so");
  WindowOnDemand window([module] { return usable(module); }, terminal_, DisplayEnvironment{});
  EXPECT_EQ(window.keyboard().readKey().code, key1.code);
  EXPECT_FALSE(window.display().available());
  EXPECT_FALSE(window.display().enter(Framebuffer{}, {}));
  EXPECT_EQ(window.keyboard().readKey().kind, KeyKind::endOfInput);
  EXPECT_FALSE(mapped(module));
}

// The terminal keyboard's calls that are not reads, counted.
class CountingKeyboard final : public Keyboard {
 public:
  Key readKey() override { return {KeyKind::endOfInput, 0}; }
  void takeInTypedKeys() override { ++takenIn; }
  // A definite answer, unlike StopRequest::none, so the test can tell a forwarded call from a
  // default result.
  StopRequest pendingStop() override { return StopRequest::breakKey; }
  int terminationExitCode() override { return 143; }
  void discardPending() override { ++discarded; }
  void cancelRead() override { ++cancelled; }
  int takenIn = 0, discarded = 0, cancelled = 0;
};

TEST_F(WindowOnDemandTest, EveryKeyboardCallReachesTheTerminalWhileNoWindowIsInUse) {
  CountingKeyboard terminal;
  WindowOnDemand window([] { return InstalledFile{}; }, terminal, DisplayEnvironment{});
  Keyboard& keyboard = window.keyboard();
  keyboard.takeInTypedKeys();
  keyboard.discardPending();
  keyboard.cancelRead();
  EXPECT_EQ(keyboard.pendingStop(), StopRequest::breakKey);
  EXPECT_EQ(keyboard.terminationExitCode(), 143);
  EXPECT_EQ(keyboard.readKey().kind, KeyKind::endOfInput);
  EXPECT_EQ(terminal.takenIn, 1);
  EXPECT_EQ(terminal.discarded, 1);
  EXPECT_EQ(terminal.cancelled, 1);
}

TEST_F(WindowOnDemandTest, AModuleThatCannotBeLoadedIsNoDisplayAndSaysWhy) {
  // Without a listening socket the display would be unreachable and the module would not be tried
  // at all.
  ASSERT_TRUE(fakeServer_.ready());
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the loader meets the file.
  std::ofstream(directory_.path() / "text-window.so") << "not a library";
  const std::filesystem::path inCurrentDirectory = copyOfModule("relative-window.so");
  const std::filesystem::path previousDirectory = std::filesystem::current_path();
  // From here on ./relative-window.so names an existing copy of the real module, so its refusal
  // cannot come from an absent file.
  std::filesystem::current_path(directory_.path());
  const std::filesystem::path missing = directory_.path() / "missing-window.so";
  const std::filesystem::path text = directory_.path() / "text-window.so";
  const struct {
    InstalledFile module;
    std::string trouble;
  } cases[] = {
      {{missing, {}}, "the window module is missing (looked for " + missing.string() + ")"},
      {usable(text), "the window module " + text.string() + " could not be loaded"},
      {usable("./relative-window.so"), "the window module ./relative-window.so could not be loaded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module.lookedFor);
    ScriptedKeyboard terminal("1");
    WindowOnDemand window([&c] { return c.module; }, terminal, reachableX11());
    EXPECT_EQ(window.keyboard().readKey().code, key1.code);
    EXPECT_FALSE(window.display().available());
    EXPECT_EQ(window.keyboard().readKey().kind, KeyKind::endOfInput);
    EXPECT_EQ(window.windowTrouble(), c.trouble);
  }
  // The loop uses EXPECT and not ASSERT, so a failed check still gets here and later tests do not
  // run inside the scratch directory.
  std::filesystem::current_path(previousDirectory);
  EXPECT_FALSE(mapped(inCurrentDirectory)) << "a module is never taken from the current directory";
}

TEST_F(WindowOnDemandTest, WithAReachableDisplayTheFirstKeyReadLoadsTheModuleAndItsDisplayIsUsed) {
  startDesktop(1024, 768, DesktopUse::inThisProcess);
  // A skip raised inside startDesktop leaves only that function, so the test has to return by
  // itself.
  if (IsSkipped()) {
    return;
  }
  const std::filesystem::path module = copyOfModule("reachable-window.so");
  WindowOnDemand window([module] { return usable(module); }, terminal_, DisplayEnvironment::ofThisProcess());
  EXPECT_FALSE(mapped(module)) << "loaded before the first key was asked for";
  EXPECT_EQ(window.keyboard().readKey().code, key1.code);
  ASSERT_TRUE(window.display().available());
  EXPECT_TRUE(mapped(module));
  const auto screen = std::make_unique<Framebuffer>();
  ASSERT_TRUE(window.display().enter(*screen, {}));
  window.display().leave();
  EXPECT_EQ(window.keyboard().readKey().kind, KeyKind::endOfInput);
}

TEST_F(WindowOnDemandTest, TheWholePcWindowOpensOnlyFromALoadableModuleWhereADisplayIsReachable) {
  PcScreen screen;
  ProcessSignalStops stops;
  WindowReport report;
  const std::filesystem::path module = copyOfModule("pc-window.so");
  {
    const DisplayVariable noDisplay(nullptr);
    EXPECT_EQ(openPcWindow(module, screen, stops, report), nullptr);
    EXPECT_FALSE(mapped(module)) << "loaded without a display to open the window on";
  }
  startDesktop(1024, 768, DesktopUse::inThisProcess);
  if (IsSkipped()) {
    return;
  }
  // The desktop is reachable by now, so the absent file is what accounts for the null result.
  EXPECT_EQ(openPcWindow(directory_.path() / "missing-window.so", screen, stops, report), nullptr);
  const std::unique_ptr<Keyboard> window = openPcWindow(module, screen, stops, report);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(mapped(module));
}

}  // namespace
