// orvane-cli against what an adversary does around it: a link of the folder's path
// swapped while it runs, SIGTERM, SIGINT and SIGKILL in the middle of a copy, a memory
// limit under a huge field book, names with blanks and line ends, control characters
// on a terminal, "--".

#include "tests/cli/RunProgram.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace orvane {
namespace {

namespace fs = std::filesystem;
using test::Listing;
using test::ProgramResult;
using test::TempDir;

const std::string kCli = ORVANE_CLI_PATH;
const fs::path kSamples = ORVANE_SAMPLES_DIR;
const std::string kObsName = "survey-day.24o";

ProgramResult Cli(const std::vector<std::string>& args, const std::string& workingDirectory = {}) {
  return test::RunProgram(kCli, args, {"LC_ALL=C.UTF-8"}, workingDirectory);
}

// The sample day in folder, its observation file made `copies` times as long (the data
// section repeated), so that a copy takes long enough to be caught in the middle.
void WriteSampleDay(const fs::path& folder, int copies = 1) {
  const std::string sample = test::ReadFileBytes(kSamples / kObsName);
  const std::size_t dataStart = sample.find('\n', sample.find("END OF HEADER")) + 1;
  std::ofstream out(folder / kObsName, std::ios::binary);
  out << sample;
  for (int copy = 1; copy < copies; ++copy) {
    out << sample.substr(dataStart);
  }
  fs::copy_file(kSamples / "survey-day.rw5", folder / "survey-day.rw5");
}

// ---------------------------------------------------------------------------------------
// Signals

struct Child {
  pid_t pid = -1;
  int status = 0;
};

Child Start(const std::vector<std::string>& args, const fs::path& streams) {
  std::vector<std::string> argv{kCli};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& arg : argv) {
    pointers.push_back(arg.data());
  }
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (streams / "out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, (streams / "err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Child child;
  if (posix_spawn(&child.pid, kCli.c_str(), &actions, nullptr, pointers.data(), environ) != 0) {
    child.pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

void Wait(Child& child) {
  while (::waitpid(child.pid, &child.status, 0) < 0 && errno == EINTR) {
  }
}

// Starts `mark` on a long input in folder and stops the child (SIGSTOP) while its copy
// is under way: its temporary file exists and no output name does yet. False when the
// copy could not be caught in the middle.
bool StopMidCopy(const fs::path& folder, const fs::path& streams, Child& child) {
  child = Start({"mark", (folder / "survey-day.rw5").string(), (folder / kObsName).string()},
                streams);
  if (child.pid < 0) {
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (fs::exists(folder / ".survey-day.24o.part") && fs::file_size(folder / ".survey-day.24o.part") > 0) {
      ::kill(child.pid, SIGSTOP);
      if (!fs::exists(folder / "survey-day_0.24o")) {
        return true;
      }
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ::kill(child.pid, SIGKILL);
  Wait(child);
  return false;
}

TEST(CliSignalTest, InterruptMidCopyRemovesTheTemporaryFileAndSaysNothingWasWritten) {
  for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signalNumber));
    TempDir dir;
    TempDir streams;
    WriteSampleDay(dir.path(), 300);  // about 100 MB
    Child child;
    ASSERT_TRUE(StopMidCopy(dir.path(), streams.path(), child)) << "the copy was never caught";
    ::kill(child.pid, signalNumber);
    ::kill(child.pid, SIGCONT);
    Wait(child);
    ASSERT_TRUE(WIFEXITED(child.status));
    EXPECT_EQ(WEXITSTATUS(child.status), 128 + signalNumber);
    EXPECT_EQ(streams.Read("out"), "");
    EXPECT_EQ(streams.Read("err"), "orvane-cli: interrupted by signal " +
                                       std::to_string(signalNumber) + ": Nothing was written.\n");
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"survey-day.rw5", kObsName}));
  }
}

TEST(CliSignalTest, AFileSizeLimitIsAFailedWriteThatLeavesNothing) {
  // Beyond `ulimit -f` the system sends SIGXFSZ, which would end the program on the spot.
  for (const std::string command : {"mark", "split"}) {
    SCOPED_TRACE(command);
    TempDir dir;
    WriteSampleDay(dir.path(), 8);
    const ProgramResult result = test::RunProgram(
        "/bin/sh",
        {"-c", "ulimit -f 50 && exec \"$@\"", "sh", kCli, command,
         (dir.path() / "survey-day.rw5").string(), (dir.path() / kObsName).string()},
        {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("File too large"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Nothing was written"), std::string::npos) << result.err;
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"survey-day.rw5", kObsName}));
  }
}

TEST(CliSignalTest, KillMidCopyLeavesAtMostTheTemporaryFile) {
  TempDir dir;
  TempDir streams;
  WriteSampleDay(dir.path(), 300);
  Child child;
  ASSERT_TRUE(StopMidCopy(dir.path(), streams.path(), child)) << "the copy was never caught";
  ::kill(child.pid, SIGKILL);
  Wait(child);
  ASSERT_TRUE(WIFSIGNALED(child.status));
  // No cleaning is possible after SIGKILL; what stays is a dot-name that says it is a
  // part, never a file under an output name that looks finished.
  EXPECT_EQ(Listing(dir.path()),
            (std::set<std::string>{"survey-day.rw5", kObsName, ".survey-day.24o.part"}));
}

TEST(CliSignalTest, CtrlCDuringSolveStopsTheEngineAndRemovesItsTemporaryFolder) {
  // Ctrl+C reaches the terminal's whole process group: orvane-cli and the engine it runs.
  // The engine here sleeps until the signal ends it.
  TempDir dir;
  TempDir streams;
  const fs::path data = ORVANE_TEST_DATA_DIR;
  for (const char* name : {"rinex/07590920.05o", "rinex/30400920.05o", "nav/07590920.05n",
                           "rw5/gsi-0759-three-setups.rw5"}) {
    fs::copy_file(data / name, dir.path() / fs::path(name).filename());
  }
  fs::create_directory(dir.path() / "tmp");
  const fs::path engine = dir.Write("slow-engine", "#!/bin/sh\nexec sleep 60\n");
  fs::permissions(engine, fs::perms::owner_all);

  std::vector<std::string> argv{kCli, "solve", "--rnx2rtkp", engine.string()};
  for (const char* name :
       {"gsi-0759-three-setups.rw5", "07590920.05o", "30400920.05o", "07590920.05n"}) {
    argv.push_back((dir.path() / name).string());
  }
  std::vector<char*> pointers;
  for (std::string& arg : argv) {
    pointers.push_back(arg.data());
  }
  pointers.push_back(nullptr);
  std::vector<std::string> environment = {"TMPDIR=" + (dir.path() / "tmp").string()};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::string(*variable).rfind("TMPDIR=", 0) != 0) {
      environment.push_back(*variable);
    }
  }
  std::vector<char*> environmentPointers;
  for (std::string& variable : environment) {
    environmentPointers.push_back(variable.data());
  }
  environmentPointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (streams.path() / "out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, (streams.path() / "err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);  // a group of its own, as a terminal's job
  Child child;
  ASSERT_EQ(posix_spawn(&child.pid, kCli.c_str(), &actions, &attributes, pointers.data(),
                        environmentPointers.data()),
            0);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);

  // Wait for the engine's first log: the temporary folder is full then.
  bool engineRuns = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!engineRuns && std::chrono::steady_clock::now() < deadline) {
    for (const std::string& folder : Listing(dir.path() / "tmp")) {
      for (const std::string& name : Listing(dir.path() / "tmp" / folder)) {
        engineRuns = engineRuns || name.find(".log") != std::string::npos;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the engine's exec
  ::kill(-child.pid, SIGINT);
  Wait(child);
  ASSERT_TRUE(engineRuns) << "the engine never started";
  ASSERT_TRUE(WIFEXITED(child.status));
  EXPECT_EQ(WEXITSTATUS(child.status), 128 + SIGINT);
  EXPECT_EQ(streams.Read("out"), "");
  EXPECT_EQ(streams.Read("err"),
            "orvane-cli: interrupted by signal 2: Nothing was solved; the engine's temporary "
            "files were removed.\n");
  EXPECT_EQ(Listing(dir.path() / "tmp"), std::set<std::string>{});
}

// ---------------------------------------------------------------------------------------
// A link of the path swapped while the program runs

TEST(CliRaceTest, ALinkSwappedBetweenTwoFoldersNeverMovesTheOutput) {
  // "shared" points to the folder of the input or to an empty one, swapped as fast as
  // the system allows while orvane-cli marks shared/survey-day.24o again and again for
  // a few seconds. A run either fails to find the input or writes its copy beside it;
  // the empty folder must stay empty, and each printed path must name the file written.
  TempDir dir;
  fs::create_directory(dir.path() / "input");
  fs::create_directory(dir.path() / "empty");
  WriteSampleDay(dir.path() / "input");
  fs::create_directory_symlink("input", dir.path() / "shared");

  std::atomic<bool> stop = false;
  std::thread swapper([&dir, &stop] {
    for (bool toEmpty = true; !stop; toEmpty = !toEmpty) {
      std::error_code ignored;
      fs::create_directory_symlink(toEmpty ? "empty" : "input", dir.path() / "next", ignored);
      fs::rename(dir.path() / "next", dir.path() / "shared", ignored);
    }
  });
  int written = 0;
  int runs = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < end && runs < 300) {
    ++runs;
    const ProgramResult result =
        Cli({"mark", (dir.path() / "input" / "survey-day.rw5").string(),
             (dir.path() / "shared" / kObsName).string()});
    if (result.exitCode == 0) {
      ++written;
    } else {
      EXPECT_NE(result.err.find("No such file or directory"), std::string::npos) << result.err;
    }
  }
  stop = true;
  swapper.join();
  RecordProperty("runs", runs);
  RecordProperty("written", written);
  EXPECT_EQ(Listing(dir.path() / "empty"), std::set<std::string>{});
  const std::set<std::string> inInput = Listing(dir.path() / "input");
  EXPECT_EQ(inInput.size(), 2u + static_cast<std::size_t>(written))
      << "every copy written lies beside the input, and nothing else does";
  for (const std::string& name : inInput) {
    EXPECT_NE(name.back(), 't') << "a temporary file was left: " << name;
  }
}

// ---------------------------------------------------------------------------------------
// Memory

TEST(CliMemoryTest, AFieldBookTooBigForTheMemoryLimitIsAClearError) {
  // A million points under a limit of 64 MB of address space: the program must say so,
  // naming the book, and end normally (no abort), with nothing written.
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves its shadow memory beyond any such limit; "
                  "the build without sanitizers runs this test";
#endif
  TempDir dir;
  {
    std::ofstream book(dir.path() / "million.rw5", std::ios::binary);
    book << "LS,HR1.5000\n";
    for (int point = 0; point < 1'000'000; ++point) {
      book << "GPS,PNP" << point << ",LA40.3030,LN-105.0000,EL1500.0\n--GS\n"
           << "--GT,PNP,SW1687,ST0,EW1687,ET86399000\n";
    }
  }
  WriteSampleDay(dir.path());
  const std::string book = (dir.path() / "million.rw5").string();
  for (const std::string command : {"points", "mark"}) {
    SCOPED_TRACE(command);
    std::vector<std::string> args = {"-c", "ulimit -v 65536 && exec \"$@\"", "sh", kCli, command,
                                     book};
    if (command == "mark") {
      args.push_back((dir.path() / kObsName).string());
    }
    const ProgramResult result = test::RunProgram("/bin/sh", args, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("Not enough memory for the points of the field book \"" + book),
              std::string::npos)
        << result.err;
    EXPECT_EQ(result.out, "");
  }
  EXPECT_EQ(Listing(dir.path()),
            (std::set<std::string>{"million.rw5", "survey-day.rw5", kObsName}));
}

TEST(CliMemoryTest, ACopyIsWrittenWhenTheSystemGivesNoThread) {
  // Under 12 MB of address space no writer thread can be had (its stack alone is 8 MB):
  // the long copy is written in the calling thread and published. The shell's timeout
  // kills a run that hangs.
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves its shadow memory beyond any such limit; "
                  "the build without sanitizers runs this test";
#endif
  TempDir dir;
  WriteSampleDay(dir.path(), 8);
  const std::vector<std::string> args = {"-c",
                                         "ulimit -v 12000 && exec timeout -s KILL 60 \"$@\"",
                                         "sh",
                                         kCli,
                                         "mark",
                                         (dir.path() / "survey-day.rw5").string(),
                                         (dir.path() / kObsName).string()};
  const ProgramResult unlimited = test::RunProgram(kCli, {args.begin() + 4, args.end()});
  ASSERT_EQ(unlimited.exitCode, 0) << unlimited.err;
  const ProgramResult result = test::RunProgram("/bin/sh", args, {"LC_ALL=C.UTF-8"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
            (dir.path() / "survey-day_1.24o").string());
  EXPECT_TRUE(test::ReadFileBytes(dir.path() / "survey-day_1.24o") ==
              test::ReadFileBytes(dir.path() / "survey-day_0.24o"))
      << "the copy written without a thread differs from the one written with it";
  EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"survey-day.rw5", kObsName,
                                                        "survey-day_0.24o", "survey-day_1.24o"}));
}

// ---------------------------------------------------------------------------------------
// Names and the command line

TEST(CliNamesTest, NamesAreUsedExactlyAsGiven) {
  TempDir dir;
  WriteSampleDay(dir.path());
  fs::copy_file(dir.path() / kObsName, dir.path() / (kObsName + " "));
  fs::copy_file(dir.path() / "survey-day.rw5", dir.path() / "fb2.rw5");
  const std::string book = (dir.path() / "survey-day.rw5").string();

  // The name with its blank is its own file, and its copy is named from it.
  const ProgramResult blank = Cli({"mark", book, (dir.path() / (kObsName + " ")).string()});
  EXPECT_EQ(blank.exitCode, 0) << blank.err;
  EXPECT_EQ(blank.out.substr(0, blank.out.find('\n')),
            (dir.path() / "survey-day._024o ").string());

  // A CR from a CR LF list, a blank before a name: no such file, nothing written.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"mark", book, (dir.path() / (kObsName + "\r")).string()},
        std::vector<std::string>{"points", " fb2.rw5"}}) {
    const ProgramResult result = Cli(args, dir.path().string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("No such file or directory"), std::string::npos) << result.err;
  }
  EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"survey-day.rw5", "fb2.rw5", kObsName,
                                                        kObsName + " ", "survey-day._024o "}));
}

TEST(CliNamesTest, DoubleDashEndsTheOptions) {
  TempDir dir;
  WriteSampleDay(dir.path());
  fs::rename(dir.path() / "survey-day.rw5", dir.path() / "-day.rw5");
  fs::rename(dir.path() / kObsName, dir.path() / "--day.24o");
  const ProgramResult points = Cli({"points", "--", "-day.rw5"}, dir.path().string());
  EXPECT_EQ(points.exitCode, 0) << points.err;
  EXPECT_EQ(points.out.rfind("Point ", 0), 0u);

  const ProgramResult mark =
      Cli({"mark", "--only-point", "--", "-day.rw5", "--day.24o"}, dir.path().string());
  EXPECT_EQ(mark.exitCode, 0) << mark.err;
  EXPECT_EQ(mark.out.substr(0, mark.out.find('\n')), "./--day_0.24o");
}

// Runs orvane-cli with a terminal as its standard output and error; returns what the
// terminal received.
std::string RunOnTerminal(const std::vector<std::string>& args) {
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (child == 0) {
    std::vector<std::string> argv{kCli};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& arg : argv) {
      pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::execv(kCli.c_str(), pointers.data());
    ::_exit(127);
  }
  std::string received;
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(master, buffer, sizeof buffer);
    if (count > 0) {
      received.append(buffer, static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the child has closed the terminal
    }
  }
  ::close(master);
  int status = 0;
  ::waitpid(child, &status, 0);
  return received;
}

TEST(CliNamesTest, ControlCharactersOfNamesAreEscapesOnATerminalAndBytesElsewhere) {
  TempDir dir;
  const std::string name = "P\x1B[2J\x07";
  const fs::path book = dir.Write(
      "day.rw5", "LS,HR1.5\nGPS,PN" + name + ",LA40.3030,LN-105.0000,EL1500.0\n--GS\n"
                 "--GT,PNP,SW1687,ST0,EW1687,ET86399000\n");
  const std::string onTerminal = RunOnTerminal({"points", book.string()});
  EXPECT_NE(onTerminal.find("Point P\\x1B[2J\\x07"), std::string::npos) << onTerminal;
  EXPECT_EQ(onTerminal.find('\x1B'), std::string::npos);
  EXPECT_EQ(onTerminal.find('\x07'), std::string::npos);

  const ProgramResult toFile = Cli({"points", book.string()});
  EXPECT_EQ(toFile.out.substr(0, toFile.out.find('\n')), "Point " + name);
}

}  // namespace
}  // namespace orvane
