// The set-up script, on a PATH that holds only stand-ins which print how they were called.

#include <gtest/gtest.h>

#include "host/process.h"
#include "tests/support/images.h"

namespace fs = std::filesystem;

namespace {

TEST(Packages, OnlyMissingOnesAreInstalledAndOnlyWhenNeeded) {
  const struct {
    const char* name;
    const char* goal;
    const char* user_id;
    std::vector<std::string> commands;
    bool succeeds;
    const char* output;
  } cases[] = {
      {"none missing", "run", "0", {"apt-get"}, true, ""},
      {"as root",
       "lint",
       "0",
       {"apt-get", "sudo", "env"},
       true,
       "Installing the missing packages: b\napt-get update -qq\n"
       "env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends b\n"},
      {"as a user",
       "test",
       "1000",
       {"apt-get", "sudo"},
       true,
       "Installing the missing packages: b c\nsudo apt-get update -qq\nsudo env "
       "DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends b c\n"},
      {"without apt",
       "test",
       "0",
       {},
       false,
       "error: there is no apt-get to install these Debian packages with, so install them "
       "yourself: b c\n"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const ScratchFolder folder("build");
    // Writes an executable shell script into the folder that will be the whole PATH.
    const auto add_command = [&](const std::string& name, const std::string& body) {
      write_file(folder / name, bytes_of("#!/bin/sh\n" + body));
      fs::permissions(folder / name, fs::perms::owner_all);
    };
    // The script under test learns from this id whether it runs as root. With "0" it calls apt-get
    // directly even though a sudo is there, and with "1000" it goes through sudo.
    add_command("id", std::string("echo ") + test.user_id);
    for (const std::string& name : test.commands) {
      // Prints its name and arguments instead of doing anything, so the expected output shows the
      // exact calls and their order, and nothing is installed.
      add_command(name, "echo " + name + " \"$@\" >&2");
    }
    // A line gives a package, the command that shows it is there, and the goals that need it. The
    // id command exists, so a is never missing; b is needed for test and lint, c for test alone,
    // and the goal run needs neither.
    write_file(folder / "list", bytes_of("# comment\na id\nb absent test lint\nc /absent test\n"));

    // The script is named by a path with a slash, so it is found although PATH leads to none of
    // the system's commands.
    const ProcessResult result =
        run_process({"env", "PATH=" + folder.path().string(), "setup/install-packages",
                     folder / "list", test.goal});
    EXPECT_EQ(result.succeeded, test.succeeds);
    EXPECT_EQ(result.output, test.output);
  }
}

}  // namespace
